// Index: [SECTION] embedded textures  [SECTION] node life  [SECTION] drawing
#include "engine/nodes/ParticleSystemQuad.h"


#include <cmath>

#include "engine/nodes/WidgetQuads.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/ImageDecode.h"
#include "engine/render/Inflate.h"
#include "engine/render/PropertyList.h"
#include "engine/render/Renderer.h"
#include "engine/render/ResourceData.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// [SECTION] embedded textures

/// Standard Base64 (the alphabet particle designers write); other bytes,
/// such as the line breaks of long embedded images, are skipped.
std::vector<uint8_t> decodeBase64(const std::string& text) {
  // Gives the six-bit value 0..63 of a Base64 character, or -1 for a byte outside the alphabet.
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::vector<uint8_t> out;
  out.reserve(text.size() * 3 / 4);
  // Bits wait here until a whole byte is there; the low `count` bits are the unread ones. "TW" is
  // 19 and 22: 19 * 64 + 22 = 1238 with 12 bits, the top eight give 1238 >> 4 = 77 ('M'), and four
  // bits stay for the next byte. Used bits drift upwards and fall off the unsigned value, which is
  // harmless because of the 0xFF mask.
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    // Padding ends the data; the fewer than eight bits still waiting are filler and are dropped.
    if (c == '=') break;
    const int v = value(c);
    if (v < 0) continue;
    bits = (bits << 6) | static_cast<uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<uint8_t>((bits >> count) & 0xFF));
    }
  }
  return out;
}

/// Decodes to raw pixels first: a texture made from pixels keeps them and so
/// comes back after a lost GL context, although no file holds the image.
Texture2D* textureFromEmbeddedImage(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> pixels;
  int width = 0;
  int height = 0;
  if (!decodeImageRGBA(bytes.data(), bytes.size(), pixels, width, height)) return nullptr;
  return Texture2D::createWithRGBA(pixels.data(), width, height);
}

// Keeps the slash, so that a file name can be appended directly: "fx/fire.plist" gives "fx/". A
// path without a slash gives "".
std::string directoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Tries the named file beside the description, then the name as given, and the embedded image
// last. A null result is acceptable to the callers here: the system then draws untextured squares.
Texture2D* loadParticleTexture(const ParticleConfig& config, const std::string& plistFile) {
  TextureCache* cache = TextureCache::getInstance();
  const std::string& name = config.textureFileName;
  if (!name.empty()) {
    const std::string nextToPlist = directoryOf(plistFile) + name;
    // This lookup also finds an embedded image that an earlier call stored under the same key at
    // the end of this function, which saves a file search and a second decoding.
    if (Texture2D* t = cache->getTextureForKey(nextToPlist)) return t;
    if (Texture2D* t = cache->addImage(nextToPlist)) return t;
    if (Texture2D* t = cache->addImage(name)) return t;
  }
  if (config.textureImageData.empty()) return nullptr;
  std::vector<uint8_t> bytes = decodeBase64(config.textureImageData);
  // 0x1f 0x8b opens a gzip stream and 0x78 a common zlib one. PNG (0x89) and JPEG (0xff) data
  // start differently and go to the decoder as they are. If inflating yields nothing, the bytes
  // stay unchanged and the decoder decides.
  if (bytes.size() >= 2 && ((bytes[0] == 0x1f && bytes[1] == 0x8b) || bytes[0] == 0x78)) {
    std::vector<uint8_t> inflated = inflateBytes(bytes);
    if (!inflated.empty()) bytes.swap(inflated);
  }
  Texture2D* texture = textureFromEmbeddedImage(bytes);
  // The key must equal nextToPlist above, or later systems from this description would decode the
  // image again. An unnamed image has no key and is decoded on each call.
  if (texture && !name.empty()) cache->addTexture(texture, directoryOf(plistFile) + name);
  return texture;
}

// [SECTION] node life

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
  PlistValue dict = parsePropertyList(readResourceData(plistFile));
  ParticleConfig config;
  if (!readParticleConfig(dict, config)) return nullptr;
  ParticleSystemQuad* system = createWithConfig(config, loadParticleTexture(config, plistFile));
  // Done here and not in initWithConfig, so a system made through createWithConfig does not take
  // its position from the description.
  if (system) system->setPosition(config.sourcePosition);
  return system;
}

ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleConfig& config,
                                                         Texture2D* texture) {
  return makeAutoreleased(new ParticleSystemQuad(), [&](ParticleSystemQuad& system) {
    return system.initWithConfig(config, texture);
  });
}

bool ParticleSystemQuad::initWithConfig(const ParticleConfig& config, Texture2D* texture) {
  // A system without room for a single particle is refused, which makes create() return nullptr.
  if (!Node::init() || config.maxParticles <= 0) return false;
  _emitter.setConfig(config);
  _texture = texture;
  return true;
}

void ParticleSystemQuad::setTexture(Texture2D* texture) { _texture = texture; }

// Paired with onExit(): the particles stand still while the node is not in a running scene, and go
// on from the same state when it enters again.
void ParticleSystemQuad::onEnter() {
  Node::onEnter();
  scheduleUpdateWithPriority(1);
}

void ParticleSystemQuad::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

// Must agree with draw(), which undoes the same choice of space. FREE gives the node's origin in
// world space, so particles stay behind when the node moves; RELATIVE gives the node's position in
// its parent, so they follow the parent alone; GROUPED gives zero, so they move with the node.
Vec2 ParticleSystemQuad::birthPlace() const {
  switch (_positionType) {
    case ParticlePositionType::FREE: return convertToWorldSpace(Vec2());
    case ParticlePositionType::RELATIVE: return getPosition();
    case ParticlePositionType::GROUPED: break;
  }
  return Vec2();
}

void ParticleSystemQuad::update(float dt) {
  _emitter.update(dt, birthPlace());
  // An inactive emitter may still have living particles, so the node waits until the count is zero
  // as well.
  if (_autoRemoveOnFinish && !_emitter.isActive() && _emitter.getParticleCount() == 0 && getParent()) {
    unscheduleUpdate();
    // Has to stay the last step: the parent may hold the last reference, so the node may be gone
    // when this returns.
    removeFromParentAndCleanup(true);
  }
}

// [SECTION] drawing

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  const std::vector<Particle>& particles = _emitter.particles();
  if (particles.empty()) return;
  // Free particles live in world space, relative ones in the parent's space;
  // bring both back into ours so the node's transform applies once.
  AffineTransform back = AffineTransform::identity();
  // For FREE the inverse cancels nodeToWorld in corner() below, so the particle centres stay at
  // their world places; the size and spin of the squares still follow the node's transform.
  if (_positionType == ParticlePositionType::FREE) back = nodeToWorld.inverted();
  if (_positionType == ParticlePositionType::RELATIVE) back = getParentToNodeTransform();

  Texture2D* texture = _texture.get();
  const Size texSize = texture ? texture->getContentSize() : Size(1.f, 1.f);
  const QuadTexCoords uv = texture ? texelRectTexCoords(texture, Rect(Vec2(), texSize)) : QuadTexCoords{};
  const Color3B& tint = getDisplayedColor();
  const float opacity = getDisplayedOpacity() / 255.f;
  // Clamps before tinting, since a particle's colour may run outside 0..1: 1.3 with a tint of 128
  // / 255 gives 128, and -0.2 gives 0.
  auto channel = [](float v, float scale) {
    return static_cast<uint8_t>(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * scale * 255.f));
  };

  _quads.clear();
  for (const Particle& p : particles) {
    if (p.size <= 0.f) continue;
    const Vec2 centre = _positionType == ParticlePositionType::GROUPED ? p.pos : back.apply(p.startPos + p.pos);
    const float half = p.size * 0.5f;
    // Positive angles turn counter-clockwise with y pointing up, hence the minus. At 90 degrees cr
    // is 0 and sr is -1, so the point (0, half) above the centre moves to (half, 0) on its right.
    const float r = -p.rotation * 3.14159265358979f / 180.f;  // clockwise degrees
    const float cr = std::cos(r), sr = std::sin(r);
    auto corner = [&](float x, float y, const Vec2& tex) {
      V3F_C4B_T2F v;
      // The corner is turned about the particle's centre in node space first, and only then taken
      // to world space.
      const Vec2 w = nodeToWorld.apply(Vec2(centre.x + x * cr - y * sr, centre.y + x * sr + y * cr));
      v.x = w.x;
      v.y = w.y;
      v.u = tex.x;
      v.v = tex.y;
      v.color = Color4B(channel(p.color.r, tint.r / 255.f), channel(p.color.g, tint.g / 255.f),
                        channel(p.color.b, tint.b / 255.f), channel(p.color.a, opacity));
      return v;
    };
    V3F_C4B_T2F_Quad q;
    q.bl = corner(-half, -half, uv.bl);
    q.br = corner(half, -half, uv.br);
    q.tl = corner(-half, half, uv.tl);
    q.tr = corner(half, half, uv.tr);
    _quads.push_back(q);
  }
  if (_quads.empty()) return;
  // A program set on the node wins. Otherwise the choice depends on the texture, because the
  // textured program would have nothing to sample without one.
  GLProgram* program = getGLProgram();
  if (!program) {
    program = GLProgramCache::getInstance()->getProgram(texture ? kShaderPositionTextureColor
                                                                : kShaderPositionColor);
  }
  renderer.drawQuads(_quads.data(), _quads.size(), texture, program, _emitter.getConfig().blend);
}

}  // namespace engine
