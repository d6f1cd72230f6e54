/*
 * Builds the settings page: three rows of switches, a grid of links under them, a plate with the
 * game's name and version at the bottom, and the credits as a dialog on another canvas. One
 * `SettingsPanel` on the page's root stands behind it all. The controls bind to its handlers, and
 * in return it receives the icons, sliders and texts that it has to keep up to date, so it is
 * created before them. The links are placed again in every frame, below the current end of the
 * switches.
 */
#include "game/menus/rich_text_link_handler.h"
#include "game/menus/settings/settings_panel.h"
#include "scenes/menus/pages.h"

namespace scenes {
namespace {

using engine::Bind;
using engine::Object;
using engine::Vec2;
using game::SettingsPanel;
namespace anchor = engine::anchor;

constexpr Vec2 kRow{kit::kDialogWidth, 200};
constexpr float kSliderWidth = 460;

/// Keeps its object right below another one, whose height may change.
class Below : public engine::Component {
public:
    explicit Below(Object& above) : _above(above) {}

private:
    // Both objects must hang from the same edge of the same parent, as the two grids here do. If
    // the upper one starts at 0 and is 700 high, the lower one starts at -700. Running late in the
    // frame lets it pick up a height that has changed during the same frame.
    void OnLateFrame() override { Owner().position.y = _above->position.y - _above->sizeDelta.y; }

    engine::Ref<Object> _above;
};

/// A card with an on/off button ("Toggle"), a name, and room for a control on the right.
struct SwitchRow {
    Object& root;
    engine::Image& icon;
};

SwitchRow AddSwitchRow(Object& rows, const std::string& name, const std::string& icon, kit::Action toggle) {
    // A gap, the button and another gap come before the name.
    constexpr float kNameLeft = 2 * kit::kGap + kit::kTouchSize;
    constexpr float kNameWidth = 260;
    Object& row = kit::Box(rows, name, kit::kCardBox);
    const Object& button = kit::IconButton(row, {"Toggle", kit::Quiet, std::move(toggle), icon}, anchor::kLeft,
                                           {kit::kGap + kit::kTouchSize / 2, 0})
                               .Owner();
    kit::Label(row, "Name", name, kit::Aligned(kit::kHeading, engine::Align::Left))
        .Owner()
        .Place(anchor::kLeft, {kNameLeft + kNameWidth / 2, 0}, {kNameWidth, kit::kTouchSize});
    // The icon is looked up under the same name with which the button was made. It is returned so
    // that the panel can change it later.
    return {row, kit::IconOf(button, icon)};
}

engine::Slider& AddVolume(Object& row, std::function<void(float)> onChanged) {
    engine::Slider& slider = kit::Slider(row, "Volume", kSliderWidth);
    // Half the width is added to the gap because the place is that of the centre. The slider keeps
    // the height that the kit gave it.
    slider.Owner().Place(anchor::kRight, {-kit::kGap - kSliderWidth / 2, 0}, slider.Owner().sizeDelta);
    slider.onValueChanged.Attach(std::move(onChanged));
    return slider;
}

game::ToggleSwitch& AddSwitch(Object& row, std::function<void(bool)> onChanged) {
    engine::Slider& slider = kit::Switch(row, "Switch");
    // Read first, because the place depends on the width that the kit chose for the switch.
    const Vec2 size = slider.Owner().sizeDelta;
    slider.Owner().Place(anchor::kRight, {-kit::kGapLarge - size.x / 2, 0}, size);
    auto& toggleSwitch = slider.Owner().Add<game::ToggleSwitch>(slider);
    // Listens to the switch and not to the slider beneath it, so the handler gets a bool instead
    // of a position.
    toggleSwitch.OnBoolChanged.Attach(std::move(onChanged));
    return toggleSwitch;
}

Object& BuildSwitches(Object& body, SettingsPanel& panel) {
    // The large gap at the end of this grid is what separates the switches from the links, which
    // begin right where it ends.
    Object& rows = kit::HangingGrid(body, "Switches", {1, kRow, {0, kit::kGap}, kit::kGapSmall, kit::kGapLarge});

    const SwitchRow music =
        AddSwitchRow(rows, "Music", "music_on", Bind(panel, &SettingsPanel::SettingsPanelMusicToggleButton));
    panel.musicButtonImg = music.icon;
    panel.musicSlider = AddVolume(music.root, Bind(panel, &SettingsPanel::SettingsPanelMusicVolumeSlider));

    const SwitchRow sound =
        AddSwitchRow(rows, "Sound", "sound_on", Bind(panel, &SettingsPanel::SettingsPanelSoundToggleButton));
    panel.soundButtonImg = sound.icon;
    panel.soundSlider = AddVolume(sound.root, Bind(panel, &SettingsPanel::SettingsPanelSoundVolumeSlider));

    const SwitchRow vibration = AddSwitchRow(rows, "Vibration", "vibration_on",
                                             Bind(panel, &SettingsPanel::SettingsPanelVibrationToggleButton));
    // This is the whole row, despite the name, so whatever is done to it affects the name and the
    // switch as well.
    panel.VibrationButtonObject = vibration.root;
    panel.vibrationButtonImg = vibration.icon;
    panel.vibrationToggleSwitch =
        AddSwitch(vibration.root, Bind(panel, &SettingsPanel::SettingsPanelVibrationToggleSliderSwitch));
    return rows;
}

// Returns the grid so that the caller can make it follow the switches.
Object& BuildLinks(Object& body, SettingsPanel& panel) {
    constexpr Vec2 kCell{(kit::kDialogWidth - kit::kGap) / 2, kit::kButtonHeight};
    Object& links = kit::HangingGrid(body, "Links", {2, kCell, {kit::kGap, kit::kGap}});
    // Each call appends a button and the grid fills up row by row, so the eight links make four
    // rows in the order of the calls.
    const auto add = [&](const char* label, const char* icon, void (SettingsPanel::*handler)()) {
        kit::Button(links, {label, kit::Quiet, Bind(panel, handler), icon});
    };
    add("English", "language", &SettingsPanel::SettingsPanelChangeLanguageButton);
    add("Feedback", "feedback", &SettingsPanel::SettingsPanelFeedbackButton);
    add("Share", "share", &SettingsPanel::SettingsPanelShareThisGameButton);
    add("Rate us", "rate", &SettingsPanel::SettingsPanelRateUsOnStoreButton);
    add("Follow us", "social", &SettingsPanel::SettingsPanelSocialMediaButton);
    add("Credits", "credits", &SettingsPanel::SettingsPanelOpenSourceLicenseButton);
    add("Privacy", "privacy", &SettingsPanel::SettingsPanelPrivacyPolicyButton);
    add("Terms", "terms", &SettingsPanel::SettingsPanelTermsAndConditionsButton);
    return links;
}

void BuildVersion(Object& body, SettingsPanel& panel) {
    Object& plate = body.AddChild("About").Place(anchor::kBottom, {0, 220}, {kit::kDialogWidth, 140});
    panel.gameName = kit::Label(plate, "GameName", "", kit::Colored(kit::kHeading, kit::kAmber));
    // The two labels share the plate at 0.4 of its height: of the 140 units the name gets the
    // upper 84 and the version the lower 56. Both anchors have to change together.
    panel.gameName->Owner().anchorMin.y = 0.4f;
    panel.versionName = kit::Label(plate, "Version", "", kit::kCaption);
    panel.versionName->Owner().anchorMax.y = 0.4f;
}

// Makes one row for each slot that the panel has and stores the new label in that slot, so the
// number of rows follows the panel. The texts start empty and are left for the panel to fill in.
game::OpenSourceLicensePanel& BuildCredits(Object& canvas) {
    constexpr float kLineHeight = 150;
    const kit::DialogPanel dialog = kit::Dialog(canvas, "CreditsPanel", "Credits");
    auto& panel = dialog.root.Add<game::OpenSourceLicensePanel>(kit::kMint);
    kit::CloseButton(dialog, Bind(panel, &game::OpenSourceLicensePanel::CreditsPanelExitButton));
    int number = 0;
    for (auto& credit : panel.credits) {
        // The counter is raised here, before its other use, so the first row is "Credit1" and is
        // the one that gets the wider gap above it.
        const float gap = ++number == 1 ? kit::kGap : kit::kGapSmall;
        Object& row = dialog.Row("Credit" + std::to_string(number), kLineHeight, gap);
        row.Add<engine::Image>(kit::kWellBox);
        credit = kit::Label(row, "Text", "", {.size = kit::kCaption.size, .color = kit::kWhite});
        // The handler sits on the label itself, because the links are part of its text.
        credit->Owner().Stretch({kit::kGap, 0}).Add<game::RichTextLinkHandler>();
    }
    return panel;
}

}  // namespace

kit::PagePanel BuildSettingsPage(Object& canvas, Object& dialogs) {
    const kit::PagePanel page = kit::Page(canvas, "SettingsPanel", "Settings");
    auto& panel = page.root.Add<SettingsPanel>();
    page.back.onClick.Attach(Bind(panel, &SettingsPanel::SettingsPanelExitButton));
    Object& switches = BuildSwitches(page.body, panel);
    // The follower goes on the grid of links and watches the switches. Built in this order, the
    // switches exist by the time they are needed.
    BuildLinks(page.body, panel).Add<Below>(switches);
    BuildVersion(page.body, panel);
    // The credits live on the canvas of the dialogs, outside this page, so the panel needs this
    // reference to reach them.
    panel.openSourceLicensePanel = BuildCredits(dialogs);
    return page;
}

}  // namespace scenes
