// MessageCenter: observers by message id; Notifier, a base for senders.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "frame/IObserver.h"
#include "frame/Singleton.h"

// Observers by message id. An id is in the map only while someone listens to it.
class MessageCenter : public Singleton<MessageCenter> {
  public:
    void Initialize();
    void RegisterObserver(IObserver* observer);
    void RemoveObserver(IObserver* observer);
    void SendNotification(uint32_t msgID, const host::Payload& content = {});
    void NotifyObserver(uint32_t msgID, const host::Payload& content = {});

    bool HasListeners(uint32_t msgID) const { return _observers.count(msgID) != 0; }
    std::size_t ListenerCount(uint32_t msgID) const;

  private:
    std::map<uint32_t, std::vector<IObserver*>> _observers;
};

// A base for senders: reaches the message center on first use and keeps it.
class Notifier {
  protected:
    MessageCenter& MsgCenter();
    void SendNotification(uint32_t msgID, const host::Payload& data = {});

  private:
    MessageCenter* _msgCenter = nullptr;
};
