#pragma once
// The things of one family among a layer's children, in child order, as
// that family's class: a walk over the creatures gets each as a Creature
// without a cast. Children of another class (a plain stand-in, an odd saved
// thing of another family) are passed over. Valid while the layer's children
// stay as they are.

#include <iterator>
#include <memory>
#include <vector>

#include "engine/Node.hpp"
#include "game/scenes/Thing.hpp"

namespace sprout::game {

template <class T>
class FamilyLayer {
    using Children = std::vector<std::unique_ptr<engine::Node>>;

public:
    explicit FamilyLayer(const engine::Node& layer) : children_(&layer.children()) {}

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        iterator(Children::const_iterator at, Children::const_iterator end) : at_(at), end_(end) { skip(); }
        T& operator*() const { return *as<T>(at_->get()); }
        T* operator->() const { return as<T>(at_->get()); }
        iterator& operator++() {
            ++at_;
            skip();
            return *this;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }

    private:
        void skip() {
            while (at_ != end_ && !as<T>(at_->get())) ++at_;
        }
        Children::const_iterator at_, end_;
    };

    iterator begin() const { return {children_->begin(), children_->end()}; }
    iterator end() const { return {children_->end(), children_->end()}; }

private:
    const Children* children_;
};

}  // namespace sprout::game
