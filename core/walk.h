#pragma once
// Depth-first walks with an explicit stack, so that a path of millions of nodes
// cannot exhaust the call stack. The walk does exactly what the recursive form
//
//   Result visit(node, parent_state, arc):
//     State state{};
//     Result result{};
//     if (!v.enter(node, parent_state, arc, state, result)) return result;
//     for each arc a of node in `mode` order (iterator taken after enter):
//       if (!v.before_arc(node, state, a)) continue;
//       result = visit(a.target, &state, &a);
//       if (!v.after_arc(node, state, a, result)) return result;
//     return v.leave(node, state);
//
// would do, in the same order. A Visitor provides the types State and Result and:
//   bool enter(Node& node, State* parent, Arc* arc, State& state, Result& result)
//     -- false: the node is not expanded and `result` (default-constructed for each
//        call, as the recursion's local would be) is its value; parent and arc are
//        null for the start node, and `parent` may be used only during the call,
//        since the frames of the stack move as it grows;
//   bool before_arc(Node& node, State& state, Arc& arc)
//     -- false: the arc's target is not entered and after_arc is not called;
//   bool after_arc(Node& node, State& state, Arc& arc, Result& result)
//     -- called with the target's result; false ends the node with `result`;
//   Result leave(Node& node, State& state).
#include <cassert>
#include <utility>
#include <vector>

#include "core/transducer.h"

namespace morvane {

namespace internal {

// The frames of a walk, the first INLINE of them in the object itself: most walks
// are shallow, and a walk then costs no heap allocation.
template <class Frame>
class FrameStack {
 public:
  bool empty() const { return size_ == 0; }
  Frame& back() {
    assert(size_ > 0);
    return size_ <= INLINE ? inline_[size_ - 1] : deeper_.back();
  }
  // References to frames stay valid until the next push.
  void push(Frame&& frame) {
    if (size_ < INLINE)
      inline_[size_] = std::move(frame);
    else
      deeper_.push_back(std::move(frame));
    ++size_;
  }
  void pop() {
    assert(size_ > 0);
    if (size_ > INLINE) deeper_.pop_back();
    --size_;
  }

 private:
  static constexpr size_t INLINE = 48;
  Frame inline_[INLINE];
  std::vector<Frame> deeper_;
  size_t size_ = 0;
};

}  // namespace internal

// The walk from `start`. It takes a const node, since the operations that only
// read a transducer walk its const root, and hands the visitor a Node& for every
// node it enters, as it must for the nodes that arcs lead to (an arc holds a plain
// Node pointer). This is the one place where a const node loses its const: the
// visitors of read-only operations write only the mutable marks and `forward`.
template <class Visitor, ArcMode mode = ALL_ARCS>
typename Visitor::Result walk(const Node& start_node, Visitor& v) {
  using State = typename Visitor::State;
  using Result = typename Visitor::Result;
  Node& start = const_cast<Node&>(start_node);
  struct Frame {
    Node* node;
    ArcIterator arcs;
    State state;
    bool following;  // the current arc's target is being walked
  };
  Result result{};
  State state{};
  if (!v.enter(start, nullptr, nullptr, state, result)) return result;
  internal::FrameStack<Frame> stack;
  stack.push(Frame{&start, ArcIterator(start.arcs, mode), std::move(state), false});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.following) {
      frame.following = false;
      if (!v.after_arc(*frame.node, frame.state, *frame.arcs.current(), result)) {
        stack.pop();
        continue;
      }
      frame.arcs.advance();
    }
    while (!frame.arcs.done() && !v.before_arc(*frame.node, frame.state, *frame.arcs.current())) frame.arcs.advance();
    if (frame.arcs.done()) {
      result = v.leave(*frame.node, frame.state);
      stack.pop();
      continue;
    }
    Arc& arc = *frame.arcs.current();
    frame.following = true;
    State child{};
    result = Result{};
    if (v.enter(*arc.target, &frame.state, &arc, child, result)) {
      Node* target = arc.target;
      stack.push(Frame{target, ArcIterator(target->arcs, mode), std::move(child), false});
    }
  }
  return result;
}

// A visitor base for walks that only need enter/leave: follows every arc, keeps
// going after each, and gives no result.
struct PlainVisit {
  struct State {};
  struct Result {};
  bool before_arc(Node&, State&, Arc&) { return true; }
  bool after_arc(Node&, State&, Arc&, Result&) { return true; }
  Result leave(Node&, State&) { return {}; }
};

}  // namespace morvane
