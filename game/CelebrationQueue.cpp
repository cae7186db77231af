// The sea's announcements, one at a time.
#include "game/CelebrationQueue.h"

#include <algorithm>
#include <utility>

CelebrationQueue* CelebrationQueue::createInst(engine::Node* stage) {
  return engine::makeAutoreleased(new CelebrationQueue(), [stage](CelebrationQueue& q) { return q.init(stage); });
}

bool CelebrationQueue::init(engine::Node* stage) {
  if (!engine::Node::init() || !stage) return false;
  _stage = stage;
  setVisible(false);
  scheduleUpdate();
  return true;
}

bool CelebrationQueue::isShowing() const {
  if (_shownTag >= 0 && _stage->getChildByTag(_shownTag) != nullptr) return true;
  for (const auto& holder : _holders)
    if (holder->getParent()) return true;
  return false;
}

void CelebrationQueue::holdWhile(engine::Node* node) {
  if (!node) return;
  _holders.erase(std::remove_if(_holders.begin(), _holders.end(), [](const auto& h) { return !h->getParent(); }),
                 _holders.end());
  _holders.emplace_back(node);
  _wasShowing = true;
}

void CelebrationQueue::clearStage() {
  if (_shownTag >= 0) _stage->removeChildByTag(_shownTag);
  for (const auto& holder : _holders) holder->removeFromParent();
  _holders.clear();
}

bool CelebrationQueue::isWaiting(Kind kind) const {
  return std::any_of(_waiting.begin(), _waiting.end(), [kind](const Entry& e) { return e.kind == kind; });
}

void CelebrationQueue::add(Kind kind, int tag, Show show, float delay) {
  Entry entry{kind, tag, _time + delay, std::move(show)};
  if (kind == Kind::LevelUp) {
    // One announcement for the level reached: a newer level takes the place
    // of the one waiting, and the one on the stage gives way to it at once.
    const bool levelShown = _shownTag == tag && _stage->getChildByTag(tag) != nullptr;
    float readyAt = entry.readyAt;
    for (auto it = _waiting.begin(); it != _waiting.end();) {
      if (it->kind == Kind::LevelUp) {
        readyAt = std::min(readyAt, it->readyAt);
        it = _waiting.erase(it);
      } else {
        ++it;
      }
    }
    if (levelShown) {
      _stage->removeChildByTag(tag);
      _shownTag = tag;
      entry.show();
      _wasShowing = true;
      return;
    }
    entry.readyAt = readyAt;
    _waiting.push_back(std::move(entry));
  } else {
    // The catch's own burst goes before the level it earned.
    auto firstLevel = std::find_if(_waiting.begin(), _waiting.end(), [](const Entry& e) { return e.kind == Kind::LevelUp; });
    _waiting.insert(firstLevel, std::move(entry));
  }
  next();
}

void CelebrationQueue::update(float dt) {
  _time += dt;
  next();
}

void CelebrationQueue::next() {
  if (isShowing() || (_held && _held())) return;
  if (_wasShowing) {
    // The stage has just become free: what waited for it rests a moment first.
    _wasShowing = false;
    for (Entry& e : _waiting) e.readyAt = std::max(e.readyAt, _time + kRest);
  }
  for (auto it = _waiting.begin(); it != _waiting.end(); ++it) {
    if (it->readyAt > _time) continue;
    Entry entry = std::move(*it);
    _waiting.erase(it);
    _shownTag = entry.tag;
    entry.show();
    _wasShowing = isShowing();
    return;
  }
}
