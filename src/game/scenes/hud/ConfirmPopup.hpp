#pragma once
// A confirmation pop-up: a panel with a title, a description of up to three
// lines, an optional icon, and OK and Cancel plates with their texts. The
// texts are text keys, put on the labels each time it opens.

#include <array>
#include <string>
#include <string_view>

#include "engine/Control.hpp"
#include "engine/Widgets.hpp"
#include "game/scenes/hud/PopupLayout.hpp"

namespace sprout::game {

class GlobalString;
class GlobalTexture;

struct ConfirmTexts {
    std::string_view title;
    std::string_view desc;
    std::string_view ok;
    std::string_view cancel;
    // A title too long for the pop-up's title size takes the text's size.
    double title_size = kPopupTitle.font_size;
};

// A plate's art is 40 units high; a fingertip needs 48, so a plate takes
// touches 4 units above and below what it draws.
inline constexpr double kPlateReach = 4.0;

class PlateButton final : public engine::ImageButton {
public:
    using ImageButton::ImageButton;
    // Drawn over the plate's left end: OK's tick, Cancel's cross.
    engine::SheetImage badge;
    void draw(engine::DrawContext& ctx) const override;
};

class ConfirmPopup : public engine::Popup {
public:
    // The buttons are named `<prefix>_Btn_OK` and `<prefix>_Btn_Cancel`.
    ConfirmPopup(std::string name, std::string_view prefix, GlobalTexture& textures, bool with_icon);

    // `time` takes the place of "{time}" in the description.
    void set_texts(GlobalString& strings, const ConfirmTexts& keys, std::string_view time = {});
    void set_icon(const engine::SheetImage& picture);
    // Centres the panel in a view this wide.
    void fit_view(double view_width);

    engine::ImageButton& ok() const { return *ok_; }
    engine::ImageButton& cancel() const { return *cancel_; }
    const ConfirmTexts& keys() const { return keys_; }
    engine::Label& title() const { return *title_; }
    const std::array<engine::Label*, 3>& desc_lines() const { return desc_; }

private:
    struct PlateLook {
        std::string_view plate;
        std::string_view badge;
    };
    engine::ImageButton* add_plate(std::string name, double x, GlobalTexture& textures, const PlateLook& look,
                                   engine::Label*& text);

    engine::Label* title_ = nullptr;
    std::array<engine::Label*, 3> desc_{};
    engine::ImageRect* icon_ = nullptr;
    engine::ImageButton* ok_ = nullptr;
    engine::ImageButton* cancel_ = nullptr;
    engine::Label* ok_text_ = nullptr;
    engine::Label* cancel_text_ = nullptr;
    ConfirmTexts keys_;
};

}  // namespace sprout::game
