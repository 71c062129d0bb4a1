// The test screen: every life-cycle step and message logged, its two buttons.
#include "ui/TestUI.h"

#include "frame/MessageCenter.h"
#include "frame/MessageID.h"
#include "host/runtime/Host.h"

namespace {
// Logs every life-cycle step and loops a message back to itself: either button sends
// UI_TEST_CHANGE_NAME through the message center, and NotificationHandle, having listed that id,
// writes the payload's first element into the title. The widgets come from TestUIBase and may be
// null, so each use tests its pointer first.
void Info(const std::string& line) {
    host::Host::Current().GetLog().Info(line);
}

// The text of a payload element, whatever simple type it holds.
std::string TextOf(const host::Payload& paras, std::size_t i) {
    if (const auto* s = host::PayloadAt<std::string>(paras, i)) return *s;
    if (const auto* c = host::PayloadAt<const char*>(paras, i)) return *c;
    if (const auto* n = host::PayloadAt<int>(paras, i)) return std::to_string(*n);
    // An element of none of the three types reads as an empty string, which OnShow logs as a
    // blank.
    return {};
}
}  // namespace

void TestUI::OnInitialize(host::Node* uiRoot) {
    // The base binds the buttons and the title, so it must run first; otherwise both buttons would
    // still be null below and get no listener.
    TestUIBase::OnInitialize(uiRoot);
    if (Btn_Click1)
        Btn_Click1->AddClickListener(host::Callback<>::Bind(this, &TestUI::BtnEvnt_Click1));
    if (Btn_Click2)
        Btn_Click2->AddClickListener(host::Callback<>::Bind(this, &TestUI::BtnEvnt_Click2));
    Info("TestUI OnInitialize");
}

void TestUI::OnShow(const host::Payload& paras) {
    Info("TestUI OnShow " + TextOf(paras, 0) + " " + TextOf(paras, 1));
}

void TestUI::OnClose() {
    Info("TestUI OnClose");
}

void TestUI::OnDestory() {
    Info("TestUI OnDestory");
}

void TestUI::DoShowAnimation() {
    if (Btn_Click1) {
        host::Host::Current().Tweens().Animate(
            Btn_Click1->GetNode(), host::NodeProperty::LocalPosition, host::Axis::Y, -95, 1.0f);
    }
    Info("TestUI DoShowAnimation");
}

void TestUI::DoCloseAnimation(const host::Callback<>& callback) {
    Info("TestUI DoCloseAnimation");
    if (!Btn_Click1) {
        callback();  // nothing to animate, but the manager still waits for the end
        return;
    }
    // The lambda keeps its own copy of callback, because the reference passed in may be gone by
    // the time the tween ends. UIManager hides the root only from that callback, so the slide
    // stays visible to its end.
    host::Host::Current()
        .Tweens()
        .Animate(Btn_Click1->GetNode(), host::NodeProperty::LocalPosition, host::Axis::Y, 102, 1.0f)
        .WhenDone([callback] {
            if (callback) {
                Info("TestUI DoCloseAnimation Callback");
                callback();
            }
        });
}

std::optional<std::vector<uint32_t>> TestUI::NotificationRegister() {
    // UIManager registers the screen after ShowUI and removes it before CloseUI, so a click during
    // the closing slide no longer changes the title.
    return std::vector<uint32_t>{MessageID::UI_TEST_CHANGE_NAME};
}

void TestUI::NotificationHandle(uint32_t msgID, const host::Payload& content) {
    if (msgID != MessageID::UI_TEST_CHANGE_NAME || !Txt_Title) return;
    Txt_Title->SetText(TextOf(content, 0));
}

void TestUI::BtnEvnt_Click1() {
    Info("BtnEvnt_Click1");
    MessageCenter::Instance().SendNotification(MessageID::UI_TEST_CHANGE_NAME,
                                               {std::string("click1")});
}

void TestUI::BtnEvnt_Click2() {
    Info("BtnEvnt_Click2");
    MessageCenter::Instance().SendNotification(MessageID::UI_TEST_CHANGE_NAME,
                                               {std::string("click2")});
}
