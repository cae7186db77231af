// The whirlpool: its two shader texts, the 4 s cycle and the screen copy.
#include "ui/VortexNode.h"

#include <algorithm>

#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "gex/Form.h"

const char* const rippleVsh = R"(
attribute vec4 a_position;
uniform mat4 u_MVPMatrix;
void main() {
  gl_Position = u_MVPMatrix * a_position;
}
)";

// percent is 1 at the centre and 0 on the circle; the twist grows with its
// square. A circle of radius 0 (the start of a cycle) turns nothing, and its
// division is never made: 0 / 0 is no number, and what a GPU does with one
// is its own affair.
const char* const rippleFrag = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D tex0;
uniform float radius;
uniform float angle;
uniform vec2 resolution;
void main() {
  vec2 uv = gl_FragCoord.xy / resolution - vec2(0.5, 0.5);
  if (radius > 0.0) {
    float percent = (radius - length(uv)) / radius;
    if (percent >= 0.0 && percent < 1.0) {
      float theta = percent * percent * angle * 8.0;
      float s = sin(theta);
      float c = cos(theta);
      uv = vec2(dot(uv, vec2(c, -s)), dot(uv, vec2(s, c)));
    }
  }
  gl_FragColor = texture2D(tex0, uv + vec2(0.5, 0.5));
}
)";

namespace {

/// Key of the whirlpool's program in the program cache: built once, and
/// rebuilt with the built-in programs when the GL context is lost.
constexpr const char* kVortexProgramKey = "ShaderVortex";

}  // namespace

VortexNode* VortexNode::create() {
  return engine::makeAutoreleased(new VortexNode(), [](VortexNode& node) { return node.initWithVertex(); });
}

VortexNode::~VortexNode() {
  engine::NotificationCenter::getInstance()->removeObserver(this, engine::kEventComeToForeground);
  if (_bgTexName) engine::GLStateCache::deleteTexture(_bgTexName);
}

bool VortexNode::initWithVertex() {
  _time = 0.f;
  _vortexRadius = 0.f;
  _vortexAngle = 0.f;
  loadShaderVertex();
  _frameSize = currentFrameSize();
  // The whole design area: the copy of the screen is drawn back over it.
  setContentSize(gex::Form::_baseSize);
  // Posted once every GL object was made again in a new context.
  engine::NotificationCenter::getInstance()->addObserver(
      this, [this](engine::Ref*) { rebuildAfterContextLoss(); }, engine::kEventComeToForeground);
  return true;
}

void VortexNode::rebuildAfterContextLoss() {
  // The copy's texture died with the old context; its name may now belong
  // to another texture, which must neither receive the copy nor be deleted.
  _bgTexName = 0;
  // The program was linked again: its locations are read anew.
  loadShaderVertex();
}

void VortexNode::loadShaderVertex() {
  engine::GLProgramCache* cache = engine::GLProgramCache::getInstance();
  engine::GLProgram* program = cache->getProgram(kVortexProgramKey);
  if (!program) {
    program = engine::GLProgram::create(rippleVsh, rippleFrag);
    if (!program) return;
    program->addAttribute(engine::GLProgram::kAttributeNamePosition, engine::GLProgram::kVertexAttribPosition);
    program->addAttribute(engine::GLProgram::kAttributeNameColor, engine::GLProgram::kVertexAttribColor);
    program->addAttribute(engine::GLProgram::kAttributeNameTexCoord, engine::GLProgram::kVertexAttribTexCoords);
    if (!program->link()) return;
    program->updateUniforms();
    cache->addProgram(program, kVortexProgramKey);
  }
  _positionLocation = program->getAttribLocation(engine::GLProgram::kAttributeNamePosition);
  _radiusLocation = program->getUniformLocation("radius");
  _angleLocation = program->getUniformLocation("angle");
  _tex0Location = program->getUniformLocation("tex0");
  _resolutionLocation = program->getUniformLocation("resolution");
  setGLProgram(program);
}

void VortexNode::onEnter() {
  engine::Node::onEnter();
  scheduleUpdate();
}

void VortexNode::onExit() {
  engine::Node::onExit();
  unscheduleUpdate();
}

void VortexNode::update(float dt) {
  const float t = _time;
  if (t < kCycle / 2.f) {
    _vortexAngle += kAngleSpeed * dt;
    _vortexRadius += kRadiusSpeed * dt;
    _time = t + dt;
  } else if (t < kCycle) {
    _isReverse = true;
    _vortexAngle = std::max(0.f, _vortexAngle - kAngleSpeed * dt);
    _vortexRadius = std::max(0.f, _vortexRadius - kRadiusSpeed * dt);
    _time = t + dt;
  } else {
    // A new cycle; it keeps turning the reversed way.
    _vortexAngle = 0.f;
    _vortexRadius = 0.f;
    _time = 0.f;
  }
}

engine::Size VortexNode::currentFrameSize() {
  if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) return view->getFrameSize();
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  return engine::Size(static_cast<float>(viewport[2]), static_cast<float>(viewport[3]));
}

void VortexNode::ensureCopyTexture() {
  if (_bgTexName) return;
  GLuint name = 0;
  glGenTextures(1, &name);
  _bgTexName = name;
  engine::GLStateCache::bindTexture2D(_bgTexName);
  // The copy has the frame's size, rarely a power of two: GL ES 2 samples
  // such a texture only without mipmaps and with clamped edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void VortexNode::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
  engine::GLProgram* program = getGLProgram();
  if (!program) return;
  // A resized window has a frame of another size: copy all of it.
  _frameSize = currentFrameSize();
  const auto w = static_cast<GLsizei>(_frameSize.width);
  const auto h = static_cast<GLsizei>(_frameSize.height);
  if (w <= 0 || h <= 0) return;
  // The copy must hold everything drawn before the whirlpool.
  renderer.flush();

  program->use();
  program->setUniformsForBuiltins(renderer.mvpFor(nodeToWorld));
  program->setUniformLocationWith1i(_tex0Location, 0);
  program->setUniformLocationWith1f(_radiusLocation, _vortexRadius);
  program->setUniformLocationWith1f(_angleLocation, _isReverse ? -_vortexAngle : _vortexAngle);
  program->setUniformLocationWith2f(_resolutionLocation, _frameSize.width, _frameSize.height);

  ensureCopyTexture();
  engine::GLStateCache::bindTexture2D(_bgTexName);
  glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, w, h, 0);

  const engine::BlendFunc blend;
  engine::GLStateCache::blendFunc(blend.src, blend.dst);
  engine::GLStateCache::enableVertexAttribs(engine::kVertexAttribFlagPosition);
  const GLfloat areaW = getContentSize().width, areaH = getContentSize().height;
  const GLfloat area[12] = {0.f, 0.f, areaW, 0.f, areaW, areaH, 0.f, 0.f, 0.f, areaH, areaW, areaH};
  const GLuint position = _positionLocation >= 0
                              ? static_cast<GLuint>(_positionLocation)
                              : static_cast<GLuint>(engine::GLProgram::kVertexAttribPosition);
  glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, 0, area);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  renderer.addDrawStats(1, 6);
}
