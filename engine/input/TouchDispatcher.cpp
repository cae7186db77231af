/*
 * Delivers touches to registered handlers in priority order, and the back key to keypad delegates
 * from newest to oldest. Both dispatchers set _locked while they call out; adds and removals made
 * meanwhile wait in _pending and are replayed in order afterwards, so the lists keep still under
 * the loops. Touches are claimed in the Began phase, and their later phases reach only handlers
 * whose claimed set holds them. The lists hold raw pointers, so a delegate has to be removed
 * before it is destroyed.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {
namespace {

/// Keeps a handler that is an engine object alive while it is being served
/// (nullptr for handlers that are not).
template <typename Delegate>
RefPtr<Ref> keepAlive(Delegate* d) {
  return RefPtr<Ref>(dynamic_cast<Ref*>(d));
}

}  // namespace

TouchDispatcher* TouchDispatcher::getInstance() {
  static TouchDispatcher s;
  return &s;
}

// The result points into _handlers, so the next insert or erase invalidates it.
TouchDispatcher::Handler* TouchDispatcher::find(TargetedTouchHandler* delegate) {
  for (Handler& h : _handlers)
    if (h.delegate == delegate) return &h;
  return nullptr;
}

const TouchDispatcher::Handler* TouchDispatcher::find(TargetedTouchHandler* delegate) const {
  for (const Handler& h : _handlers)
    if (h.delegate == delegate) return &h;
  return nullptr;
}

void TouchDispatcher::insertHandler(TargetedTouchHandler* delegate, int priority, bool swallows) {
  // Adding a registered handler again changes nothing, not even its priority or swallow flag. With
  // priorities -1, 0, 0, 5 in the list, a new 0 goes in at index 1.
  if (!delegate || find(delegate)) return;
  // Before the first handler of equal or higher number: the newest of equals comes first.
  auto it = std::find_if(_handlers.begin(), _handlers.end(),
                         [&](const Handler& h) { return h.priority >= priority; });
  Handler h;
  h.delegate = delegate;
  h.object = dynamic_cast<Ref*>(delegate);
  h.priority = priority;
  h.swallows = swallows;
  _handlers.insert(it, std::move(h));
}

// The claimed set goes with the entry, so a handler removed in mid-touch gets neither the end nor
// the cancellation.
void TouchDispatcher::eraseHandler(TargetedTouchHandler* delegate) {
  _handlers.erase(std::remove_if(_handlers.begin(), _handlers.end(),
                                 [&](const Handler& h) { return h.delegate == delegate; }),
                  _handlers.end());
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchHandler* delegate, int priority,
                                          bool swallowsTouches) {
  if (!delegate) return;
  if (_locked) {
    _pending.push_back({true, delegate, priority, swallowsTouches});
    return;
  }
  insertHandler(delegate, priority, swallowsTouches);
}

void TouchDispatcher::removeDelegate(TargetedTouchHandler* delegate) {
  if (!delegate) return;
  if (_locked) {
    _pending.push_back({false, delegate, 0, false});
    return;
  }
  eraseHandler(delegate);
}

void TouchDispatcher::removeAllDelegates() {
  if (_locked) {
    for (const Handler& h : _handlers) _pending.push_back({false, h.delegate, 0, false});
    return;
  }
  _handlers.clear();
}

void TouchDispatcher::setPriority(TargetedTouchHandler* delegate, int priority) {
  Handler* h = find(delegate);
  if (!h || h->priority == priority) return;
  // Copied now because removeDelegate may erase the entry h points to.
  bool swallows = h->swallows;
  // The removal has to come first, as insertHandler ignores a delegate it still finds. Under the
  // lock both requests queue in this same order.
  removeDelegate(delegate);
  addTargetedDelegate(delegate, priority, swallows);
}

bool TouchDispatcher::isRegistered(TargetedTouchHandler* delegate) const {
  // Starts from the list, then lets the last queued request decide: a listed handler with a
  // removal waiting already counts as unregistered.
  bool registered = find(delegate) != nullptr;
  for (const Pending& p : _pending)
    if (p.delegate == delegate) registered = p.add;
  return registered;
}

void TouchDispatcher::dispatch(const std::vector<Touch*>& touches, Phase phase) {
  if (!_dispatchEvents || _handlers.empty()) return;
  // A handler may start another dispatch from its callback; only the outermost call unlocks and
  // replays the queue.
  bool outer = !_locked;
  _locked = true;

  // Snapshot: the handlers registered when the dispatch starts, kept alive.
  std::vector<TargetedTouchHandler*> order;
  // Lives until the function returns, past the replay below, where insertHandler still casts the
  // delegate. Entries are null for handlers that are not a Ref.
  std::vector<RefPtr<Ref>> alive;
  order.reserve(_handlers.size());
  alive.reserve(_handlers.size());
  for (const Handler& h : _handlers) {
    order.push_back(h.delegate);
    alive.emplace_back(h.object);
  }

  for (Touch* touch : touches) {
    for (TargetedTouchHandler* d : order) {
      Handler* h = find(d);
      if (!h) continue;
      if (phase == Phase::Began) {
        if (d->touchBegan(touch, nullptr)) {
          if ((h = find(d)) != nullptr) {
            // If A, B and C would all return true and only B swallows, A and B claim the touch and
            // C is never offered it, so C gets no later phase either.
            h->claimed.insert(touch);
            if (h->swallows) break;
          }
        }
        continue;
      }
      if (h->claimed.count(touch) == 0) continue;
      bool swallows = h->swallows;
      // Dropped before the callback, so a nested dispatch of the same touch cannot deliver its end
      // twice.
      if (phase != Phase::Moved) h->claimed.erase(touch);
      if (phase == Phase::Moved) d->touchMoved(touch, nullptr);
      else if (phase == Phase::Ended) d->touchEnded(touch, nullptr);
      else d->touchCancelled(touch, nullptr);
      if (swallows) break;
    }
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
      // Claims are keyed by address. One left behind could match a later Touch allocated at the
      // same place.
      for (Handler& h : _handlers) h.claimed.erase(touch);
    }
  }

  if (outer) {
    _locked = false;
    std::vector<Pending> pending;
    pending.swap(_pending);
    for (const Pending& p : pending) {
      if (p.add) insertHandler(p.delegate, p.priority, p.swallows);
      else eraseHandler(p.delegate);
    }
  }
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& t) { dispatch(t, Phase::Began); }
void TouchDispatcher::touchesMoved(const std::vector<Touch*>& t) { dispatch(t, Phase::Moved); }
void TouchDispatcher::touchesEnded(const std::vector<Touch*>& t) { dispatch(t, Phase::Ended); }
void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& t) {
  dispatch(t, Phase::Cancelled);
}

KeypadDispatcher* KeypadDispatcher::getInstance() {
  static KeypadDispatcher s;
  return &s;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
  if (!delegate) return;
  if (_locked) {
    _pending.emplace_back(true, delegate);
    return;
  }
  if (std::find(_delegates.begin(), _delegates.end(), delegate) == _delegates.end())
    _delegates.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
  if (_locked) {
    _pending.emplace_back(false, delegate);
    return;
  }
  _delegates.erase(std::remove(_delegates.begin(), _delegates.end(), delegate), _delegates.end());
}

void KeypadDispatcher::dispatchBackClicked() {
  // Unlike touches, a back key raised while one is being served is dropped.
  if (_locked) return;
  _locked = true;
  std::vector<KeypadDelegate*> order(_delegates.rbegin(), _delegates.rend());
  std::vector<RefPtr<Ref>> alive;
  for (KeypadDelegate* d : order) alive.push_back(keepAlive(d));
  for (KeypadDelegate* d : order) d->onKeyBackClicked();
  // Released while still locked: if this destroys a delegate whose destructor unregisters it, that
  // removal queues behind any earlier add and wins in the replay.
  alive.clear();
  _locked = false;
  std::vector<std::pair<bool, KeypadDelegate*>> pending;
  pending.swap(_pending);
  for (const auto& p : pending) {
    if (p.first) addDelegate(p.second);
    else removeDelegate(p.second);
  }
}

}  // namespace engine
