/*
 * Keeps each object's listeners in its own list and enters the enterFrame ones in a run-wide list
 * as well. dispatchEvent() serves the first and dispatchEnterFrame() the second, so adding and
 * removing must keep the two in step. Both dispatches note the ids first and look each one up
 * again before its call, because a listener may change the lists.
 */
#include "runtime/event.h"

#include <algorithm>

namespace rt {
namespace {

// One counter serves all dispatchers and ids are not reused, so an id noted before a dispatch
// cannot come to mean a newer listener.
ListenerId nextListenerId = 1;

struct FrameListener {
  ListenerId id;
  // A bare pointer, valid because the owner's destructor takes its entries out of the list.
  EventDispatcher* owner;
  std::shared_ptr<Listener> fn;
};

std::vector<FrameListener>& frameListeners() {
  static std::vector<FrameListener> list;
  return list;
}

void dropFrameListener(ListenerId id) {
  auto& list = frameListeners();
  std::erase_if(list, [id](const FrameListener& l) { return l.id == id; });
}

}  // namespace

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn) {
  ListenerId id = nextListenerId++;
  // Both lists share one callable, so any state it holds is the same whichever list calls it.
  auto shared = std::make_shared<Listener>(std::move(fn));
  if (type == events::ENTER_FRAME) frameListeners().push_back({id, this, shared});
  listeners_.push_back({id, type, std::move(shared)});
  return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [id](const Entry& e) { return e.id == id; });
  if (it == listeners_.end()) return;
  if (it->type == events::ENTER_FRAME) dropFrameListener(id);
  listeners_.erase(it);
}

void EventDispatcher::removeAllEventListeners() {
  for (const auto& e : listeners_)
    if (e.type == events::ENTER_FRAME) dropFrameListener(e.id);
  listeners_.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const Entry& e) { return e.type == type; });
}

bool EventDispatcher::dispatchEvent(Event& event) {
  event.target = this;
  // Ids taken before the first call: later additions wait for the next dispatch.
  std::vector<ListenerId> ids;
  for (const auto& e : listeners_)
    if (e.type == event.type) ids.push_back(e.id);
  for (ListenerId id : ids) {
    // Searched afresh each time, since a listener that adds or removes others can invalidate
    // iterators into the vector.
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [id](const Entry& e) { return e.id == id; });
    if (it == listeners_.end()) continue;  // removed by an earlier listener
    auto fn = it->fn;                      // keeps the callable alive if it removes itself
    (*fn)(event);
  }
  return !event.isDefaultPrevented();
}

void dispatchEnterFrame() {
  auto& list = frameListeners();
  std::vector<ListenerId> ids;
  ids.reserve(list.size());
  for (const auto& l : list) ids.push_back(l.id);
  for (ListenerId id : ids) {
    // With listeners 1, 2 and 3, if 1 destroys the owner of 2, then 2 is no longer found and 3
    // runs next.
    auto it = std::find_if(list.begin(), list.end(), [id](const FrameListener& l) { return l.id == id; });
    if (it == list.end()) continue;
    // This share keeps the callable alive when it removes its own entry.
    auto fn = it->fn;
    Event e(events::ENTER_FRAME);
    e.target = it->owner;
    (*fn)(e);
  }
}

}  // namespace rt
