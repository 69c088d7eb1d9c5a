#pragma once
// Sizes of the pop-ups' texts, in view units: the panel is 180 x 120 art
// pixels (360 x 240 units), an OK or Cancel plate 60 x 20 (120 x 40). Every
// translation must fit these at these sizes; a platform test measures them.

namespace sprout::game {

struct TextSlot {
    double font_size;
    double width;  // of each line
    int lines;     // a text breaks its lines itself, with '\n'
};

inline constexpr double kPanelWidth = 360.0;
inline constexpr double kPanelHeight = 240.0;
inline constexpr double kPlateWidth = 120.0;
inline constexpr double kPlateHeight = 40.0;

inline constexpr TextSlot kPopupTitle{22.0, 336.0, 1};
inline constexpr TextSlot kPopupDesc{16.0, 336.0, 3};
// The launch prompt asks a whole question in its title.
inline constexpr TextSlot kLaunchTitle{16.0, 336.0, 1};
inline constexpr TextSlot kPlateText{16.0, 110.0, 1};
// The settings panel's row that offers the autosave: a plate this wide
// under the two rows of buttons, its text kept 8 units clear of its ends.
inline constexpr double kSettingRowWidth = 320.0;
inline constexpr TextSlot kSettingRowText{16.0, kSettingRowWidth - 16.0, 1};
// The keys' line along the top of the settings panel, above its buttons.
inline constexpr TextSlot kSettingKeysText{12.0, kPanelWidth - 24.0, 1};
// The name under each button of the settings panel, as wide as a button
// and the gap beside it.
inline constexpr TextSlot kSettingLabel{12.0, 80.0, 1};

}  // namespace sprout::game
