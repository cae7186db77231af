/*
 * Ties the saving of a marked record to the director's frame-end hook, with Config::_userDirty
 * deciding whether a frame writes.
 */
#include "data/RecordWriter.h"

#include "data/Config.h"
#include "engine/director/Director.h"

namespace data {
namespace record_writer {

void install() {
  engine::Director* director = engine::Director::getInstance();
  // A hook already set is left in place, whoever set it.
  if (!director->hasFrameEndHook()) director->setFrameEndHook([] { writeChanged(); });
}

void uninstall() { engine::Director::getInstance()->setFrameEndHook(nullptr); }

bool isInstalled() { return engine::Director::getInstance()->hasFrameEndHook(); }

void writeChanged() {
  if (Config::_userDirty) Config::saveUserData(true);
}

}  // namespace record_writer
}  // namespace data
