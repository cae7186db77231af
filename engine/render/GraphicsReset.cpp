/*
 * Restores drawing after a context loss in a fixed order: cached state describing the lost context
 * is forgotten first, and programs, renderer and textures are reloaded before listeners are
 * notified.
 */
#include "engine/render/GraphicsReset.h"

#include "engine/base/NotificationCenter.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

void reloadGraphicsAfterContextLoss(Renderer* renderer) {
  GLStateCache::invalidate();
  GLProgramCache::getInstance()->reloadAllPrograms();
  if (renderer) renderer->reloadAfterContextLoss();
  TextureCache::getInstance()->reloadAllTextures();
  NotificationCenter::getInstance()->postNotification(kEventComeToForeground, nullptr);
  // Comes last so that settings changed by the reloads or by listeners end at the defaults.
  applyDefaultGLState();
}

void applyDefaultGLState() {
  GLStateCache::invalidate();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_CULL_FACE);
  GLStateCache::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glClearColor(0.f, 0.f, 0.f, 1.f);
}

}  // namespace engine
