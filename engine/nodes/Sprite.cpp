/*
 * Draws a rectangle of a texture as one quad, with support for trimmed and turned sheet pictures,
 * mirroring, tinting and a grey look. Setters store the texture, rectangle, offset and flips, then
 * call updateQuad(), which works out corner positions and texture coordinates in the sprite's own
 * space. draw() reads that stored quad each frame, adds the displayed colour and the world
 * transform, and writes the result into the renderer's batch. A change to any input of the quad
 * therefore has to be followed by updateQuad(), while colour, opacity and blending need no
 * rebuild.
 */
#include "engine/nodes/Sprite.h"

#include <utility>

#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite::Sprite() {
  _anchorPoint = Vec2(0.5f, 0.5f);
  _cascadeColorEnabled = true;
  _cascadeOpacityEnabled = true;
}

Sprite::~Sprite() = default;

Sprite* Sprite::create() {
  // A sprite without a texture is valid: it has size zero, and draw() skips it until a texture is
  // set.
  return makeAutoreleased(new Sprite(), [&](Sprite& s) { return s.initWithTexture(nullptr, Rect(), false); });
}

Sprite* Sprite::create(const std::string& imageFile) {
  Texture2D* t = TextureCache::getInstance()->addImage(imageFile);
  return t ? createWithTexture(t) : nullptr;
}

Sprite* Sprite::create(const std::string& imageFile, const Rect& rect) {
  Texture2D* t = TextureCache::getInstance()->addImage(imageFile);
  return t ? createWithTexture(t, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  if (!texture) return nullptr;
  Size s = texture->getContentSize();
  return createWithTexture(texture, Rect(0.f, 0.f, s.width, s.height));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  if (!texture) return nullptr;
  return makeAutoreleased(new Sprite(), [&](Sprite& s) { return s.initWithTexture(texture, rect, false); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return nullptr;
  return makeAutoreleased(new Sprite(), [&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

// An unknown name needs no check here, because createWithSpriteFrame() turns a null frame into
// nullptr.
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!init()) return false;
  setGLProgram(GLProgramCache::getInstance()->getProgram(kShaderPositionTextureColor));
  _texture = texture;
  setTextureRect(rect, rotated, rect.size);
  return true;
}

// Sets up twice on purpose: initWithTexture() prepares the node and its program with the trimmed
// size, then setDisplayFrame() puts in the frame's offset and untrimmed size.
bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame || !initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated()))
    return false;
  setDisplayFrame(frame);
  return true;
}

// Keeps the rectangle. The quad still needs rebuilding, because its texture coordinates are
// fractions of the texture's pixel size, which may differ now.
void Sprite::setTexture(Texture2D* texture) {
  if (texture == _texture.get()) return;
  _texture = texture;
  updateQuad();
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// `rect` holds the upright size of the picture even when `rotated` is set. The content size
// becomes the untrimmed size, and updateQuad() comes last because it reads all three values.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  _rect = rect;
  _rectRotated = rotated;
  setContentSize(untrimmedSize);
  updateQuad();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (!frame) return;
  _frame = frame;
  _unflippedOffset = frame->getOffset();
  // Assigned directly and not through setTexture(), which would build a quad from the new texture
  // and the old rectangle.
  _texture = frame->getTexture();
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

SpriteFrame* Sprite::getDisplayFrame() const {
  // The remembered frame counts only while it still matches what is shown; setTexture() or
  // setTextureRect() can make it stale. A newly built frame is remembered in turn, so repeated
  // calls return the same object.
  if (_frame && _frame->getTexture() == _texture.get() && _frame->getRect() == _rect &&
      _frame->isRotated() == _rectRotated)
    return _frame.get();
  if (!_texture) return nullptr;
  // The texture or rect were set directly: describe them as a frame.
  _frame = SpriteFrame::createWithTexture(_texture.get(), _rect, _rectRotated,
                                                _unflippedOffset, _contentSize);
  return _frame.get();
}

// Compares texture and rectangle; rotation, offset and untrimmed size are ignored.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
  return frame && frame->getTexture() == _texture.get() && frame->getRect() == _rect;
}

void Sprite::setIsGray(bool gray) {
  GLProgramCache* cache = GLProgramCache::getInstance();
  // Without the grey program the sprite keeps its current one. Switching grey off acts just on a
  // sprite that is grey now, so another program set by the caller survives setIsGray(false).
  if (gray) {
    if (GLProgram* grey = cache->getProgram(kShaderGrey)) setGLProgram(grey);
  } else if (getIsGray()) {
    if (GLProgram* normal = cache->getProgram(kShaderPositionTextureColor)) setGLProgram(normal);
  }
}

bool Sprite::getIsGray() const {
  return getGLProgram() && getGLProgram() == GLProgramCache::getInstance()->getProgram(kShaderGrey);
}

void Sprite::setFlippedX(bool flipped) {
  if (_flippedX == flipped) return;
  _flippedX = flipped;
  updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
  if (_flippedY == flipped) return;
  _flippedY = flipped;
  updateQuad();
}

void Sprite::updateQuad() {
  // Place the trimmed picture inside the untrimmed content box; a mirrored
  // sprite mirrors the picture's offset too.
  Vec2 offset(_flippedX ? -_unflippedOffset.x : _unflippedOffset.x,
              _flippedY ? -_unflippedOffset.y : _unflippedOffset.y);
  // Centres the trimmed picture in the content box, then shifts it. A 60 x 40 picture in a 100 x
  // 80 box with offset (5, -10) spans x 25..85 and y 10..50. Flipped in x, the offset is -5 and
  // the span 15..75, the exact mirror image within the box.
  float x1 = offset.x + (_contentSize.width - _rect.size.width) * 0.5f;
  float y1 = offset.y + (_contentSize.height - _rect.size.height) * 0.5f;
  float x2 = x1 + _rect.size.width;
  float y2 = y1 + _rect.size.height;
  _quad.bl.x = x1; _quad.bl.y = y1;
  _quad.br.x = x2; _quad.br.y = y1;
  _quad.tl.x = x1; _quad.tl.y = y2;
  _quad.tr.x = x2; _quad.tr.y = y2;

  // Texture coordinates of the picture's corners (t grows downwards).
  struct UV { float u, v; };
  // Without a texture the coordinates cover the full 0..1 range, and no division by a texture size
  // takes place.
  UV tl{0.f, 0.f}, bl{0.f, 1.f}, tr{1.f, 0.f}, br{1.f, 1.f};
  if (_texture) {
    float w = static_cast<float>(_texture->getPixelsWide());
    float h = static_cast<float>(_texture->getPixelsHigh());
    // Width and height change places in the sheet: a 30 x 50 picture fills 50 x 30 texels there.
    // At (10, 20) in a 200 x 100 sheet it spans u 0.05..0.3 and v 0.2..0.5, and its top left
    // corner is at (0.3, 0.2).
    if (_rectRotated) {
      // Packed turned 90 degrees clockwise: the picture's top edge is the
      // right edge of its place in the sheet.
      float left = _rect.origin.x / w, right = (_rect.origin.x + _rect.size.height) / w;
      float top = _rect.origin.y / h, bottom = (_rect.origin.y + _rect.size.width) / h;
      tl = {right, top};
      tr = {right, bottom};
      bl = {left, top};
      br = {left, bottom};
    } else {
      float left = _rect.origin.x / w, right = (_rect.origin.x + _rect.size.width) / w;
      float top = _rect.origin.y / h, bottom = (_rect.origin.y + _rect.size.height) / h;
      tl = {left, top};
      tr = {right, top};
      bl = {left, bottom};
      br = {right, bottom};
    }
  }
  // Mirroring swaps texture coordinates between corners and leaves the positions alone. It comes
  // after the rotated case, so it works on the upright picture either way; both flips together
  // give a half turn.
  if (_flippedX) {
    std::swap(tl, tr);
    std::swap(bl, br);
  }
  if (_flippedY) {
    std::swap(tl, bl);
    std::swap(tr, br);
  }
  _quad.tl.u = tl.u; _quad.tl.v = tl.v;
  _quad.tr.u = tr.u; _quad.tr.v = tr.v;
  _quad.bl.u = bl.u; _quad.bl.v = bl.v;
  _quad.br.u = br.u; _quad.br.v = br.v;
}

// Returns a copy in the sprite's own space. The colour is filled in here, since updateQuad() does
// not write it to _quad.
V3F_C4B_T2F_Quad Sprite::getQuad() const {
  V3F_C4B_T2F_Quad q = _quad;
  Color4B c(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
  q.tl.color = q.bl.color = q.tr.color = q.br.color = c;
  return q;
}

BlendFunc Sprite::drawBlend() const {
  // The texture is used below without a null check, so callers must have one set; draw() tests it
  // first. The cheap tests come first, and a faded sprite or one with a special blend leaves here.
  if (_displayedOpacity != 255 || _blendFunc != BlendFunc::alphaNonPremultiplied() || !Renderer::shortcutsEnabled())
    return _blendFunc;
  // Alpha 1 everywhere: source over destination is the source itself. Only
  // for a whole large picture (a sea floor), which has a batch of its own
  // anyway: a sprite of a sheet drawn unblended would split its sheet's batch.
  constexpr int kMinSide = 256;
  // The rectangle must be the entire texture: a 512 x 512 image shown whole qualifies if it is
  // opaque, but a 256 x 256 part of it does not.
  if (_texture->getPixelsWide() < kMinSide || _texture->getPixelsHigh() < kMinSide || _rectRotated ||
      _rect.origin.x != 0.f || _rect.origin.y != 0.f ||
      _rect.size.width != static_cast<float>(_texture->getPixelsWide()) ||
      _rect.size.height != static_cast<float>(_texture->getPixelsHigh()) || !_texture->isOpaque())
    return _blendFunc;
  // Only for the programs whose alpha is the texture's times the vertex colour's.
  GLProgramCache* cache = GLProgramCache::getInstance();
  if (_glProgram != cache->getProgram(kShaderPositionTextureColor) && _glProgram != cache->getProgram(kShaderGrey))
    return _blendFunc;
  return BlendFunc::opaque();
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  // A fully transparent sprite would change nothing visible with ordinary alpha blending, so it
  // adds no quad to the batch.
  if (!_texture || _displayedOpacity == 0) return;
  const BlendFunc blend = drawBlend();
  // The corners go straight into the renderer's batch, turned into design
  // points. The quad is an upright box in the sprite's space, so its corners
  // share two x and two y values: each product is made once for two corners.
  V3F_C4B_T2F_Quad& q = *renderer.appendQuad(_texture.get(), _glProgram, blend);
  const AffineTransform& m = nodeToWorld;
  const float left = _quad.bl.x, right = _quad.br.x, bottom = _quad.bl.y, top = _quad.tl.y;
  // The transform is x' = a * x + c * y + tx and y' = b * x + d * y + ty. With a = d = 2, b = c =
  // 0, tx = 10 and ty = 5, a box of x 25..85 and y 10..50 lands on x 60..180 and y 25..105.
  const float axl = m.a * left, axr = m.a * right, bxl = m.b * left, bxr = m.b * right;
  const float cyb = m.c * bottom, cyt = m.c * top, dyb = m.d * bottom, dyt = m.d * top;
  const Color4B c(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
  auto corner = [&c](V3F_C4B_T2F& out, const V3F_C4B_T2F& in, float x, float y) {
    out.x = x;
    out.y = y;
    out.z = in.z;
    out.color = c;
    out.u = in.u;
    out.v = in.v;
  };
  // Each corner takes the products of its own edges: left and top here, so axl and bxl go with cyt
  // and dyt. Mixing them up would twist the quad.
  corner(q.tl, _quad.tl, axl + cyt + m.tx, bxl + dyt + m.ty);
  corner(q.bl, _quad.bl, axl + cyb + m.tx, bxl + dyb + m.ty);
  corner(q.tr, _quad.tr, axr + cyt + m.tx, bxr + dyt + m.ty);
  corner(q.br, _quad.br, axr + cyb + m.tx, bxr + dyb + m.ty);
}

}  // namespace engine
