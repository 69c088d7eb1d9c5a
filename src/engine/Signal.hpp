#pragma once
// Signals with connections owned by a receiver node: a connection is dropped
// when its receiver is destroyed, and all of them go with the emitter.
// Emitting is safe while handlers connect, disconnect or free nodes.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/NodeId.hpp"

namespace sprout::engine {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    // receiver: the node whose lifetime bounds the connection, or a null id
    // for a service that lives for the whole run.
    void connect(NodeId receiver, Handler handler) {
        connections_.push_back(std::make_unique<Connection>(Connection{receiver, !receiver, std::move(handler), true}));
    }
    void disconnect(NodeId receiver) {
        for (auto& c : connections_) {
            if (c->receiver == receiver) c->live = false;
        }
    }
    void emit(Args... args) {
        const std::size_t count = connections_.size();  // later connections wait for the next emit
        ++emitting_;
        for (std::size_t i = 0; i < count; ++i) {
            Connection& c = *connections_[i];
            if (!c.live) continue;
            if (!c.permanent && NodeRegistry::resolve(c.receiver) == nullptr) {
                c.live = false;
                continue;
            }
            c.handler(args...);  // c stays in place while handlers connect more
        }
        --emitting_;
        // The pass above has already marked the connections of gone
        // receivers; a second look at every receiver would double its cost.
        if (emitting_ == 0) std::erase_if(connections_, [](const std::unique_ptr<Connection>& c) { return !c->live; });
    }
    std::size_t connection_count() {
        prune();
        return connections_.size();
    }

private:
    struct Connection {
        NodeId receiver;
        bool permanent;
        Handler handler;
        bool live;
    };
    void prune() {
        std::erase_if(connections_, [](const std::unique_ptr<Connection>& c) {
            return !c->live || (!c->permanent && NodeRegistry::resolve(c->receiver) == nullptr);
        });
    }
    // Each connection on its own, so the one running stays put when a
    // handler connects more; a signal nobody listens to holds nothing.
    std::vector<std::unique_ptr<Connection>> connections_;
    int emitting_ = 0;
};

}  // namespace sprout::engine
