// Registering observers by message id and sending them notifications (MessageCenter.h).
#include "frame/MessageCenter.h"

#include <algorithm>

void MessageCenter::Initialize() {
    _observers.clear();
}

void MessageCenter::RegisterObserver(IObserver* observer) {
    if (!observer) return;
    const auto ids = observer->NotificationRegister();
    if (!ids) return;
    // Duplicates are not filtered: an observer registered twice is listed twice under each id and
    // needs two removals.
    for (uint32_t id : *ids) _observers[id].push_back(observer);
    observer->OnRegister();
}

void MessageCenter::RemoveObserver(IObserver* observer) {
    if (!observer) return;
    // The ids are asked for again, so the observer must give the same ones as on registration, or
    // its entries under the others stay in the map.
    const auto ids = observer->NotificationRegister();
    if (!ids) return;
    for (uint32_t id : *ids) {
        auto it = _observers.find(id);
        if (it == _observers.end()) continue;
        auto& list = it->second;
        auto at = std::find(list.begin(), list.end(), observer);
        if (at != list.end()) list.erase(at);
        // Dropping the empty list keeps HasListeners right, as it only checks that the id is
        // present.
        if (list.empty()) _observers.erase(it);
    }
    observer->OnRemove();
}

void MessageCenter::SendNotification(uint32_t msgID, const host::Payload& content) {
    NotifyObserver(msgID, content);
}

void MessageCenter::NotifyObserver(uint32_t msgID, const host::Payload& content) {
    // Handlers may register and remove observers, even drop the id's list: look it up anew at
    // every step so the walk never reads a list that is gone.
    for (std::size_t i = 0;; ++i) {
        auto it = _observers.find(msgID);
        if (it == _observers.end() || i >= it->second.size()) return;
        it->second[i]->NotificationHandle(msgID, content);
    }
}

std::size_t MessageCenter::ListenerCount(uint32_t msgID) const {
    auto it = _observers.find(msgID);
    return it == _observers.end() ? 0 : it->second.size();
}

MessageCenter& Notifier::MsgCenter() {
    if (!_msgCenter) _msgCenter = &MessageCenter::Instance();
    return *_msgCenter;
}

void Notifier::SendNotification(uint32_t msgID, const host::Payload& data) {
    MsgCenter().SendNotification(msgID, data);
}
