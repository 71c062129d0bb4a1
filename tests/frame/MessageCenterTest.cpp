/*
 * Exercises the message centre, which keeps a list of observers per message id and walks that list
 * when a message is sent. The Listener double supplies the ids it wants, records each delivery as
 * text and can run a callback in the middle of one. With that callback the tests change the lists
 * during a walk, which is where delivery order matters most. The centre is a singleton holding
 * pointers to listeners that are local to each test, so the fixture initializes it before every
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/MessageCenter.h"
#include "frame/MessageID.h"
#include "tests/support/HostFixture.h"

namespace {

class Listener : public IObserver {
  public:
    // No value and an empty list differ: without a value the observer is not registered at all,
    // while an empty list registers it for no id.
    explicit Listener(std::optional<std::vector<uint32_t>> ids) : ids_(std::move(ids)) {}
    void OnRegister() override { ++registered; }
    void OnRemove() override { ++removed; }
    std::optional<std::vector<uint32_t>> NotificationRegister() override { return ids_; }
    void NotificationHandle(uint32_t id, const host::Payload& content) override {
        // A missing first item or one of another type gives null, which is recorded as "none".
        const std::string* text = host::PayloadAt<std::string>(content, 0);
        received.push_back(std::to_string(id) + ":" + (text ? *text : "none"));
        // Runs after the message is recorded, so a callback that removes this listener does not
        // lose the entry.
        if (onMessage) onMessage();
    }
    std::optional<std::vector<uint32_t>> ids_;
    std::vector<std::string> received;
    int registered = 0, removed = 0;
    std::function<void()> onMessage;
};

class MessageCenterTest : public testing_support::HostFixture {
  protected:
    void SetUp() override {
        HostFixture::SetUp();
        // Drops registrations left by an earlier test, whose listeners no longer exist.
        MessageCenter::Instance().Initialize();
    }
    MessageCenter& M() { return MessageCenter::Instance(); }
};

TEST_F(MessageCenterTest, IdListedTwiceDeliversTwiceAndIsRemovedOnePerListing) {
    Listener twice(std::vector<uint32_t>{1, 1, 2});
    M().RegisterObserver(&twice);
    EXPECT_EQ(twice.registered, 1);
    // With ids 1, 1, 2 the list for id 1 holds this observer twice, so one message is recorded
    // twice. Removal takes out one entry per listed id, which empties both lists, yet OnRemove
    // runs only once.
    M().SendNotification(1, {std::string("a")});
    EXPECT_EQ(twice.received, (std::vector<std::string>{"1:a", "1:a"}));
    EXPECT_EQ(M().ListenerCount(1), 2u);

    M().RemoveObserver(&twice);
    EXPECT_EQ(twice.removed, 1);
    EXPECT_FALSE(M().HasListeners(1));  // the id leaves with its last observer
    EXPECT_FALSE(M().HasListeners(2));
    twice.received.clear();
    M().NotifyObserver(1, {std::string("b")});
    EXPECT_TRUE(twice.received.empty());
}

TEST_F(MessageCenterTest, ObserversWithoutIdsAreNeitherRegisteredNorTold) {
    Listener none(std::nullopt);
    Listener empty(std::vector<uint32_t>{});
    M().RegisterObserver(&none);
    M().RegisterObserver(&empty);
    for (uint32_t id : {0u, 1u, MessageID::UI_GAME_RESET}) M().SendNotification(id);
    EXPECT_TRUE(none.received.empty());
    EXPECT_TRUE(empty.received.empty());
    EXPECT_EQ(empty.registered, 1);  // an empty list registers, for nothing
    M().RemoveObserver(&none);
    EXPECT_EQ(none.registered, 0);
    // Removing an observer that was never registered does not call its OnRemove.
    EXPECT_EQ(none.removed, 0);
}

TEST_F(MessageCenterTest, DeliveryGoesInRegistrationOrderAndReadsPayloadTypesSafely) {
    Listener first(std::vector<uint32_t>{MessageID::UI_TEST_CHANGE_NAME});
    Listener second(std::vector<uint32_t>{MessageID::UI_TEST_CHANGE_NAME});
    std::vector<std::string> order;
    first.onMessage = [&] { order.push_back("first"); };
    second.onMessage = [&] { order.push_back("second"); };
    M().RegisterObserver(&first);
    M().RegisterObserver(&second);
    M().SendNotification(MessageID::UI_TEST_CHANGE_NAME, {42});  // not a string: reads as none
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(first.received, (std::vector<std::string>{"1:none"}));
    M().SendNotification(MessageID::UI_GAME_RESET);  // nobody listens: dropped
    EXPECT_EQ(first.received.size(), 1u);
    EXPECT_EQ(second.received.size(), 1u);
    EXPECT_FALSE(M().HasListeners(MessageID::UI_GAME_RESET));
}

TEST_F(MessageCenterTest, HandlersMayRegisterAndRemoveDuringDelivery) {
    // A newcomer registered by a handler is told in the same pass.
    Listener late(std::vector<uint32_t>{5});
    Listener host(std::vector<uint32_t>{5});
    host.onMessage = [&] {
        // The check keeps a later message from registering the newcomer a second time.
        if (late.registered == 0) M().RegisterObserver(&late);
    };
    M().RegisterObserver(&host);
    // The list starts as [host]. Its handler appends late, and the walk, still under way, goes on
    // to reach it.
    M().SendNotification(5, {std::string("x")});
    EXPECT_EQ(late.received, (std::vector<std::string>{"5:x"}));

    // A handler removing itself shifts the list under the walk: the one after it waits for the
    // next message.
    host.onMessage = [&] { M().RemoveObserver(&host); };
    // The list is [host, late]. When host at index 0 removes itself, late slides to index 0 while
    // the walk moves on to index 1 and ends, so late misses "y". For "z" it is first in the list
    // and is told.
    M().SendNotification(5, {std::string("y")});
    EXPECT_EQ(late.received, (std::vector<std::string>{"5:x"}));
    M().SendNotification(5, {std::string("z")});
    EXPECT_EQ(late.received, (std::vector<std::string>{"5:x", "5:z"}));

    Listener lonely(std::vector<uint32_t>{6});
    lonely.onMessage = [&] { M().RemoveObserver(&lonely); };  // drops the id's only list
    M().RegisterObserver(&lonely);
    // The list being walked disappears during this call, so the walk must not rely on it after the
    // handler returns.
    M().SendNotification(6);
    EXPECT_FALSE(M().HasListeners(6));
}

TEST_F(MessageCenterTest, InitializeDropsEveryRegistration) {
    Listener l(std::vector<uint32_t>{3});
    M().RegisterObserver(&l);
    M().Initialize();
    M().SendNotification(3);
    EXPECT_TRUE(l.received.empty());
}

}  // namespace
