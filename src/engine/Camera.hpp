#pragma once
// The world camera: a position, a zoom (world units per view unit: larger
// sees more) and an offset added to the position, used for shaking.

#include "engine/DrawList.hpp"
#include "engine/Node.hpp"

namespace sprout::engine {

class Camera : public Node {
public:
    explicit Camera(std::string name = "Camera") : Node(std::move(name)) {}
    double zoom = 1.0;
    Vec2 offset{};
    CameraView view(double view_width, double view_height) const {
        return {global_position() + offset, zoom, view_width, view_height};
    }
};

}  // namespace sprout::engine
