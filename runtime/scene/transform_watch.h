#pragma once
// A listener for one Transform: told when its world matrix may have changed (set, reparented,
// or moved with an ancestor) or its object's layer did. The physics keeps its list of bodies
// to sync from these, instead of looking at every body every step.
//
// A watch hears a change only when the matrix goes from fresh to stale: whoever is told must
// read localToWorld() when it handles the change, or a later move of an ancestor stays silent.
#include "platform/engine/transform.h"

namespace sh {

struct TransformWatch {
    virtual void transformChanged() = 0;
    TransformWatch* nextWatch = nullptr; // the next watch on the same Transform

protected:
    ~TransformWatch() = default;
};

void watchTransform(Transform& t, TransformWatch& watch);
void unwatchTransform(Transform& t, TransformWatch& watch);
void notifyWatches(Transform& t);

} // namespace sh
