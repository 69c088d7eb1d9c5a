/*
 * Builds a confirmation panel once and refills it for each use. The constructor makes the labels,
 * the optional icon and both plates as children, and the class keeps plain pointers to them while
 * the tree owns them. After that `set_texts` and `set_icon` change the contents and `fit_view`
 * places the panel. The panel starts hidden, and showing it is left to the caller.
 */
#include "game/scenes/hud/ConfirmPopup.hpp"

#include <sstream>

#include "game/globals/GlobalString.hpp"
#include "game/globals/GlobalTexture.hpp"
#include "game/globals/GlobalValues.hpp"

namespace sprout::game {

namespace {
constexpr engine::Color kInk{0.13, 0.13, 0.20, 1.0};
constexpr engine::Color kPlateInk{1.0, 1.0, 1.0, 1.0};
constexpr double kIconSize = 56.0;
constexpr double kPlateY = kPanelHeight - kPlateHeight - 20.0;
constexpr double kBadge = 24.0;  // 12 art pixels
constexpr double kBadgeOut = 10.0;  // how far it stands out of the plate's left end
}  // namespace

// Trims the touch margin of 4 units from top and bottom, so a 48-unit control draws 40-unit art.
// The overlay goes over the plate and the badge over both, so the tick or cross stays clear while
// the button is held.
void PlateButton::draw(engine::DrawContext& ctx) const {
    engine::Rect r = screen_rect();
    r.y += kPlateReach;
    r.h -= 2.0 * kPlateReach;
    engine::draw_sheet_image(ctx, normal, r, modulate);
    if (held()) engine::draw_sheet_image(ctx, pressed_overlay, r, modulate);
    if (badge) engine::draw_sheet_image(ctx, badge, {r.x - kBadgeOut, r.y + (r.h - kBadge) / 2.0, kBadge, kBadge}, modulate);
}

ConfirmPopup::ConfirmPopup(std::string name, std::string_view prefix, GlobalTexture& textures, bool with_icon)
    : Popup(std::move(name), {kPanelWidth, kPanelHeight}, textures.get("popup_panel")) {
    visible = false;
    title_ = add(std::make_unique<engine::Label>("TitleLabel", kPopupTitle.font_size));
    title_->position = {kPanelWidth / 2.0, 20.0};
    title_->align = 0.5;
    title_->font_color = kInk;
    // With an icon, the text starts at 36 + 56 + 16 = 108, exactly the lower edge of the icon
    // placed at 52 below.
    const double desc_top = with_icon ? 36.0 + kIconSize + 16.0 : 70.0;
    for (std::size_t i = 0; i < desc_.size(); ++i) {
        desc_[i] = add(std::make_unique<engine::Label>(i == 0 ? "DescLabel" : "DescLabel" + std::to_string(i + 1),
                                                       kPopupDesc.font_size));
        desc_[i]->position = {kPanelWidth / 2.0, desc_top + static_cast<double>(i) * (kPopupDesc.font_size + 6.0)};
        desc_[i]->align = 0.5;
        desc_[i]->font_color = kInk;
    }
    if (with_icon) {
        icon_ = add(std::make_unique<engine::ImageRect>("ItemIcon", engine::Vec2{kIconSize, kIconSize}));
        icon_->position = {(kPanelWidth - kIconSize) / 2.0, 52.0};
    }
    // The free width is split into three equal gaps: left of OK, between the plates and right of
    // Cancel.
    const double gap = (kPanelWidth - 2.0 * kPlateWidth) / 3.0;
    // OK and Cancel never look alike: a green plate with a tick, a grey one with a cross.
    ok_ = add_plate(std::string(prefix) + "_Btn_OK", gap, textures, {"popup_button", "popup_icon_ok"}, ok_text_);
    cancel_ = add_plate(std::string(prefix) + "_Btn_Cancel", 2.0 * gap + kPlateWidth, textures,
                        {"popup_button_cancel", "popup_icon_cancel"}, cancel_text_);
}

// `text` is an output: it receives the new label, which the plate owns. The control starts
// `kPlateReach` above `kPlateY` and the label is moved down by as much, so the drawn plate and its
// text line up.
engine::ImageButton* ConfirmPopup::add_plate(std::string name, double x, GlobalTexture& textures,
                                             const PlateLook& look, engine::Label*& text) {
    auto* plate = add(std::make_unique<PlateButton>(std::move(name),
                                                    engine::Vec2{kPlateWidth, kPlateHeight + 2.0 * kPlateReach}));
    plate->position = {x, kPlateY - kPlateReach};
    plate->normal = textures.get(look.plate);
    plate->badge = textures.get(look.badge);
    plate->pressed_overlay = textures.get("menu_pressed");
    text = plate->add(std::make_unique<engine::Label>("Text", kPlateText.font_size));
    text->position = {kPlateWidth / 2.0, kPlateReach + (kPlateHeight - kPlateText.font_size) / 2.0 - 1.0};
    text->align = 0.5;
    text->font_color = kPlateInk;
    text->shadow_color = {0.13, 0.13, 0.20, 0.8};
    return plate;
}

// `keys_` keeps string views, so the key strings must outlive their use through `keys()`. Only the
// first "{time}" is replaced, and before the split into lines.
void ConfirmPopup::set_texts(GlobalString& strings, const ConfirmTexts& keys, std::string_view time) {
    keys_ = keys;
    title_->text = strings.tr(keys.title);
    title_->text_size = keys.title_size;
    std::string desc = strings.tr(keys.desc);
    if (const std::size_t at = desc.find("{time}"); at != std::string::npos) desc.replace(at, 6, time);
    std::istringstream lines(desc);
    // Clearing each label first keeps old text from showing: a two-line description leaves the
    // third label empty. A fourth line would be dropped.
    for (engine::Label* line : desc_) {
        line->text.clear();
        std::getline(lines, line->text);
    }
    ok_text_->text = strings.tr(keys.ok);
    cancel_text_->text = strings.tr(keys.cancel);
}

void ConfirmPopup::set_icon(const engine::SheetImage& picture) {
    // A pop-up built without an icon ignores the picture.
    if (icon_) icon_->image = picture;
}

void ConfirmPopup::fit_view(double view_width) {
    position = {(view_width - kPanelWidth) / 2.0, (kViewHeight - kPanelHeight) / 2.0 - 20.0};
}

}  // namespace sprout::game
