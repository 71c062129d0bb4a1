// The game's own template components, registered by type name with their fields.
#include "frame/GameComponents.h"

#include "board/ChessesItem.h"
#include "board/DragBlock.h"
#include "effects/AutoDestory.h"
#include "effects/ComboItem.h"
#include "effects/EffectSoundPlay.h"
#include "effects/EffectXiaoChuLine.h"
#include "effects/HighScoreItem.h"
#include "effects/ScoreEffectItem.h"
#include "host/runtime/HostWidgets.h"
#include "host/scene/ComponentRegistry.h"
#include "host/widgets/TextOutline.h"
#include "ui/Gradient.h"
#include "ui/HintItem.h"
#include "ui/LocalizationLanguage.h"
#include "ui/RingsPicture.h"
#include "ui/SetTextFontSize.h"
#include "ui/UIButton.h"
#include "ui/UIExtensions_PageView.h"
#include "ui/UIText.h"

// Ties each component's type name, as templates write it, to its C++ class and, where the
// component has settings, to a small function that fills them in. That function gets the component
// and a FieldReader and copies named template fields into members: Read for plain values, ReadEnum
// for words mapped to enum values, ReadNode and ReadComponent for references to nodes and
// components. The quoted names are the contract with the templates, so a C++ member can be renamed
// freely while its string must stay. The functions capture nothing and work only on the objects
// passed in, so one registration can serve many instances.
void RegisterGameComponents(host::ComponentRegistry& registry) {
    registry.Register<UIButton>("UIButton", [](UIButton& b, host::FieldReader& r) {
        // The host's reader fills the fields a button shares with the host's own widget; the two
        // reads below add what this class has on top. Without this call those shared settings
        // would not be read here.
        host::ReadButtonFields(b, r);
        r.Read("_btnSound", b._btnSound);
        r.Read("_cdTimer", b._cdTimer);
    });
    registry.Register<UIText>("UIText", [](UIText& t, host::FieldReader& r) {
        // As with UIButton, the shared text fields come from the host's reader and only colorGray
        // is the game's addition.
        host::ReadTextFields(t, r);
        r.Read("colorGray", t.colorGray);
    });
    registry.Register<LocalizationLanguage>("LocalizationLanguage",
                                            [](LocalizationLanguage& l, host::FieldReader& r) {
                                                // Font name and size are read as separate pairs for
                                                // Chinese and English, so a template carries both
                                                // languages' settings at once and neither read
                                                // depends on the language in use.
                                                r.Read("ChineseFontName", l.ChineseFontName);
                                                r.Read("EnglishFontName", l.EnglishFontName);
                                                r.Read("ChineseFontSize", l.ChineseFontSize);
                                                r.Read("EnglishFontSize", l.EnglishFontSize);
                                                r.Read("key", l.key);
                                                // "type" names the component itself in a template,
                                                // so the widget kind is "comType".
                                                r.ReadEnum("comType", l.type,
                                                           {{"Text", LocalizationComType::Text},
                                                            {"UIText", LocalizationComType::UIText},
                                                            {"Image", LocalizationComType::Image}});
                                            });
    registry.Register<SetTextFontSize>(
        "SetTextFontSize", [](SetTextFontSize& s, host::FieldReader& r) {
            // The two targets are references to other components, hence ReadComponent, and they
            // are read independently under separate names.
            r.ReadComponent("uitext", s.uitext);
            r.ReadComponent("text", s.text);
            r.Read("ChineseFontSize", s.ChineseFontSize);
            r.Read("EnglishFontSize", s.EnglishFontSize);
            r.Read("IsSetFont", s.IsSetFont);
            r.Read("IsSetFontSize", s.IsSetFontSize);
            // The template holds a word, not a number: "English" becomes EAppLanguage::English. A
            // further language needs its own pair in this list before templates can name it.
            r.ReadEnum("CurrentLanguage", s.CurrentLanguage,
                       {{"Chinese", EAppLanguage::Chinese}, {"English", EAppLanguage::English}});
        });
    registry.Register<Gradient>("Gradient", [](Gradient& g, host::FieldReader& r) {
        r.Read("topColor", g.topColor);
        r.Read("bottomColor", g.bottomColor);
    });
    registry.Register<AutoDestory>("AutoDestory", [](AutoDestory& a, host::FieldReader& r) {
        r.Read("delayTime", a.delayTime);
    });
    // The only setting is a reference to another component, so it goes through ReadComponent and
    // not through Read.
    registry.Register<EffectSoundPlay>(
        "EffectSoundPlay",
        [](EffectSoundPlay& e, host::FieldReader& r) { r.ReadComponent("ps", e.ps); });
    registry.Register<ScoreEffectItem>("ScoreEffectItem",
                                       [](ScoreEffectItem& s, host::FieldReader& r) {
                                           r.ReadComponent("ScoreText", s.ScoreText);
                                       });
    registry.Register<EffectXiaoChuLine>("EffectXiaoChuLine",
                                         [](EffectXiaoChuLine& e, host::FieldReader& r) {
                                             // The trail and the two rects are wanted as nodes,
                                             // while HaloImage is wanted as a component; the
                                             // member's type decides which call fits.
                                             r.ReadNode("trail", e.trail);
                                             r.ReadNode("LineRect", e.LineRect);
                                             r.ReadNode("HaloRect", e.HaloRect);
                                             r.ReadComponent("HaloImage", e.HaloImage);
                                         });
    // These three are known by name alone, with no reader. A field added to one of them keeps its
    // C++ default, whatever a template says, until a reader function is passed here too.
    registry.Register<ComboItem>("ComboItem");
    registry.Register<HintItem>("HintItem");
    registry.Register<HighScoreItem>("HighScoreItem");
    registry.Register<ChessesItem>("ChessesItem", [](ChessesItem& c, host::FieldReader& r) {
        // Column and Row come from the template, so a cell's place is set by the data and is not
        // worked out here.
        r.Read("Column", c.Column);
        r.Read("Row", c.Row);
    });
    registry.Register<DragBlock>("DragBlock", [](DragBlock& d, host::FieldReader& r) {
        // DragObj is a reference to a node, while index is a plain value stored as it is read.
        r.ReadNode("DragObj", d.DragObj);
        r.Read("index", d.index);
    });
    registry.Register<RingsPicture>("RingsPicture", [](RingsPicture& p, host::FieldReader& r) {
        r.Read("small", p.small);
        r.Read("middle", p.middle);
        r.Read("big", p.big);
    });
    registry.Register<UIExtensions_PageView>("UIExtensions_PageView",
                                             [](UIExtensions_PageView& p, host::FieldReader& r) {
                                                 r.ReadNode("content", p.content);
                                                 // The leading underscores and the spelling belong to
                                                 // the template's field names, so they have to match
                                                 // the data exactly.
                                                 r.Read("_smooting", p._smooting);
                                                 r.Read("_sensitivity", p._sensitivity);
                                             });
    // A class of the host, registered with the game's own; templates use the bare name without the
    // namespace.
    registry.Register<host::TextOutline>("TextOutline",
                                         [](host::TextOutline& o, host::FieldReader& r) {
                                             r.Read("effectColor", o.effectColor);
                                             r.Read("effectDistance", o.effectDistance);
                                         });
}
