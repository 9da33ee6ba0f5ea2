#include "actor_handle.h"

ActorHandle::ActorHandle(morlin::Level& level, std::size_t index)
    : level_(&level), index_(index), tag_(level.actors.at(index).tag) {}

void ActorHandle::set(morlin::Level& level, std::size_t index) {
    tag_ = level.actors.at(index).tag;
    level_ = &level;
    index_ = index;
}

// The index is checked first: it holds the actor in every call but the few
// after a removal, and comparing one tag is cheaper than searching the list.
morlin::Actor* ActorHandle::get() const {
    if (!level_) return nullptr;
    std::vector<morlin::Actor>& actors = level_->actors;
    if (index_ < actors.size() && actors[index_].tag == tag_) return &actors[index_];
    for (std::size_t i = 0; i < actors.size(); ++i) {
        if (actors[i].tag == tag_) {
            index_ = i;
            return &actors[i];
        }
    }
    return nullptr;
}
