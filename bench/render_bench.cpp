// Frame time of N moving, turning sprites from one sprite sheet (N = 1,000
// to 20,000), drawn into a 960 x 540 surface by our renderer (nodes, batching)
// and, in the same run, by SDL's own 2D renderer, by SFML (one draw per
// sprite, and SFML's fastest path: one vertex array) and by a raw GL ES 2
// loop: the same quads computed straight into one client buffer, one upload,
// one draw from a static index buffer, the practical limit on this GL. All
// sample the sheet linearly. Every frame ends with a GPU sync so the time covers the drawing,
// not just the queueing.
//
// Counters: draw_calls per frame (ours: measured; SFML sprites: one per
// sprite; SFML vertex array: 1; SDL does not tell). SFML needs an X display
// (run under xvfb-run when headless); without one its benchmarks are skipped.
// The stages switch GL contexts between benchmarks, so run them in their
// normal order (no random interleaving).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GraphicsReset.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "host/desktop/platform/HiddenGLWindow.h"

#ifdef GAME_HAVE_SFML
#include <SFML/Graphics.hpp>
#endif

namespace {

constexpr int kWidth = 960, kHeight = 540;
constexpr int kSheet = 128;   ///< sheet texture size: 2 x 2 frames of 64 x 64
constexpr int kFrame = 64;
constexpr float kShown = 32.f;  ///< sprites are drawn 32 x 32

// [SECTION] The same sheet and the same motion for every renderer

std::vector<uint8_t> sheetPixels() {
  std::vector<uint8_t> px(static_cast<size_t>(kSheet) * kSheet * 4, 0);
  const uint8_t colours[4][3] = {{255, 140, 40}, {80, 220, 120}, {90, 160, 255}, {240, 80, 160}};
  for (int y = 0; y < kSheet; ++y) {
    for (int x = 0; x < kSheet; ++x) {
      int f = (y / kFrame) * 2 + x / kFrame;
      float cx = (x % kFrame - 32.f) / 28.f, cy = (y % kFrame - 32.f) / 18.f;
      if (cx * cx + cy * cy > 1.f) continue;
      uint8_t* p = &px[(static_cast<size_t>(y) * kSheet + x) * 4];
      p[0] = colours[f][0];
      p[1] = colours[f][1];
      p[2] = colours[f][2];
      p[3] = 255;
    }
  }
  return px;
}

struct Pose {
  float x, y, degrees;
  int frame;
};

Pose poseOf(int i, float t) {
  float speed = 40.f + static_cast<float>(i % 97);
  float x = std::fmod(static_cast<float>(i) * 37.1f + t * speed, 1000.f) - 20.f;
  float y = 20.f + std::fmod(static_cast<float>(i) * 13.7f, 500.f) + 10.f * std::sin(t + i);
  float deg = std::fmod(static_cast<float>(i) * 7.f + t * 30.f, 360.f);
  return {x, y, deg, i % 4};
}

/// A thread may hold only one API's GL context at a time (SDL's EGL or SFML's
/// GLX): every stage lets go of all of them before it makes its own current.
void releaseOtherContexts();

// [SECTION] Our renderer

struct OurStage {
  std::unique_ptr<host::HiddenGLWindow> surface;
  bool prepared = false;
  std::unique_ptr<engine::Renderer> renderer;
  engine::RefPtr<engine::Texture2D> sheet;

  static OurStage& get() {
    static OurStage s;
    return s;
  }
  bool ready() {
    releaseOtherContexts();
    if (surface) {
      surface->makeCurrent();
      return prepared;
    }
    surface = std::make_unique<host::HiddenGLWindow>(kWidth, kHeight);
    if (!surface->ok()) return false;
    glViewport(0, 0, kWidth, kHeight);
    engine::applyDefaultGLState();
    engine::AutoreleasePool pool;
    renderer = std::make_unique<engine::Renderer>();
    renderer->setDesignSize(engine::Size(kWidth, kHeight));
    std::vector<uint8_t> px = sheetPixels();
    sheet = engine::Texture2D::createWithRGBA(px.data(), kSheet, kSheet);
    prepared = sheet.get() != nullptr;
    return prepared;
  }
};

void BM_OurRenderer(benchmark::State& state) {
  OurStage& stage = OurStage::get();
  if (!stage.ready()) {
    state.SkipWithError("no GL ES 2 context");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  engine::AutoreleasePool pool;
  engine::RefPtr<engine::SpriteBatchNode> batch(
      engine::SpriteBatchNode::createWithTexture(stage.sheet.get(), n));
  std::vector<engine::Sprite*> sprites;
  for (int i = 0; i < n; ++i) {
    float fx = static_cast<float>((i % 4) % 2 * kFrame), fy = static_cast<float>((i % 4) / 2 * kFrame);
    engine::Sprite* s = engine::Sprite::createWithTexture(stage.sheet.get(),
                                                          engine::Rect(fx, fy, kFrame, kFrame));
    s->setScale(kShown / kFrame);
    batch->addChild(s);
    sprites.push_back(s);
  }
  float t = 0.f;
  unsigned drawCalls = 0;
  uint8_t pixel[4];
  for (auto _ : state) {
    t += 1.f / 60.f;
    for (int i = 0; i < n; ++i) {
      Pose p = poseOf(i, t);
      sprites[i]->setPosition(p.x, p.y);
      sprites[i]->setRotation(p.degrees);
    }
    stage.renderer->beginFrame();
    batch->visit(*stage.renderer, engine::AffineTransform::identity());
    stage.renderer->endFrame();
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    drawCalls = stage.renderer->getLastFrameDrawCalls();
  }
  state.counters["draw_calls"] = drawCalls;
  batch.reset();
  pool.clear();
}

// [SECTION] A raw GL ES 2 loop: the limit

// The same vertices as ours (position, colour, texture place) and the same
// texture-times-colour shading, so both loops give GL the same work.
const char* const kRawVertex =
    "attribute vec4 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;\n"
    "uniform vec2 u_scale; varying vec2 v_uv; varying vec4 v_color;\n"
    "void main() { v_uv = a_texCoord; v_color = a_color;\n"
    "  gl_Position = vec4(a_position.xy * u_scale - 1.0, 0.0, 1.0); }\n";
const char* const kRawFragment =
    "precision mediump float; uniform sampler2D u_tex; varying vec2 v_uv; varying vec4 v_color;\n"
    "void main() { gl_FragColor = v_color * texture2D(u_tex, v_uv); }\n";

struct RawStage {
  std::unique_ptr<host::HiddenGLWindow> surface;
  bool prepared = false;
  GLuint program = 0, texture = 0, vbo = 0, ibo = 0;
  GLint scale = -1;

  static RawStage& get() {
    static RawStage s;
    return s;
  }
  static GLuint shader(GLenum kind, const char* source) {
    GLuint id = glCreateShader(kind);
    glShaderSource(id, 1, &source, nullptr);
    glCompileShader(id);
    return id;
  }
  bool ready() {
    releaseOtherContexts();
    if (surface) {
      surface->makeCurrent();
      return prepared;
    }
    surface = std::make_unique<host::HiddenGLWindow>(kWidth, kHeight);
    if (!surface->ok()) return false;
    glViewport(0, 0, kWidth, kHeight);
    program = glCreateProgram();
    glAttachShader(program, shader(GL_VERTEX_SHADER, kRawVertex));
    glAttachShader(program, shader(GL_FRAGMENT_SHADER, kRawFragment));
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_color");
    glBindAttribLocation(program, 2, "a_texCoord");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return false;
    glUseProgram(program);
    scale = glGetUniformLocation(program, "u_scale");
    glUniform2f(scale, 2.f / kWidth, 2.f / kHeight);
    glUniform1i(glGetUniformLocation(program, "u_tex"), 0);
    std::vector<uint8_t> px = sheetPixels();
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSheet, kSheet, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Indices of 16,383 quads, made once: each frame only the vertices change.
    std::vector<uint16_t> indices;
    for (uint16_t q = 0; q < 16383; ++q) {
      const uint16_t b = static_cast<uint16_t>(q * 4);
      for (uint16_t k : {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 3), uint16_t(b + 2), uint16_t(b + 1)})
        indices.push_back(k);
    }
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vbo);
    prepared = true;
    return true;
  }
};

void BM_RawGL(benchmark::State& state) {
  RawStage& stage = RawStage::get();
  if (!stage.ready()) {
    state.SkipWithError("no GL ES 2 context");
    return;
  }
  struct Vertex {
    float x, y, z;
    uint8_t rgba[4];
    float u, v;
  };
  const int n = static_cast<int>(state.range(0));
  std::vector<Vertex> vertices(static_cast<size_t>(n) * 4);
  const float h = kShown / 2, texel = 1.f / kSheet;
  float t = 0.f;
  uint8_t pixel[4];
  unsigned drawCalls = 0;
  glUseProgram(stage.program);
  glBindTexture(GL_TEXTURE_2D, stage.texture);
  glBindBuffer(GL_ARRAY_BUFFER, stage.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stage.ibo);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  for (auto _ : state) {
    t += 1.f / 60.f;
    for (int i = 0; i < n; ++i) {
      Pose p = poseOf(i, t);
      // Clockwise in a y-up space: (1, 0) turns to (cos, -sin).
      float rad = p.degrees * 3.14159265f / 180.f, c = std::cos(rad), s = std::sin(rad);
      float u0 = static_cast<float>((p.frame % 2) * kFrame) * texel, v0 = static_cast<float>((p.frame / 2) * kFrame) * texel;
      float u1 = u0 + kFrame * texel, v1 = v0 + kFrame * texel;
      // Corners in the order of our quads: top left, bottom left, top right, bottom right.
      const float corner[4][2] = {{-h, h}, {-h, -h}, {h, h}, {h, -h}};
      const float uv[4][2] = {{u0, v0}, {u0, v1}, {u1, v0}, {u1, v1}};
      Vertex* out = &vertices[static_cast<size_t>(i) * 4];
      for (int k = 0; k < 4; ++k) {
        out[k] = {p.x + corner[k][0] * c + corner[k][1] * s,
                  p.y - corner[k][0] * s + corner[k][1] * c,
                  0.f,
                  {255, 255, 255, 255},
                  uv[k][0],
                  uv[k][1]};
      }
    }
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    drawCalls = 0;
    // 16-bit indices: at most 16,383 quads a call, as ours.
    for (int first = 0; first < n; first += 16383) {
      const int count = std::min(16383, n - first);
      const size_t at = static_cast<size_t>(first) * 4 * sizeof(Vertex);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(at));
      glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(at + 12));
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(at + 16));
      glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr);
      ++drawCalls;
    }
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  }
  state.counters["draw_calls"] = drawCalls;
}

// [SECTION] SDL's 2D renderer

struct SdlStage {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* sheet = nullptr;

  static SdlStage& get() {
    static SdlStage s;
    return s;
  }
  bool ready() {
    releaseOtherContexts();
    if (renderer) return true;
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // as our sprites sample
    window = SDL_CreateWindow("sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return false;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) return false;
    std::vector<uint8_t> px = sheetPixels();
    sheet = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSheet,
                              kSheet);
    if (!sheet) return false;
    SDL_UpdateTexture(sheet, nullptr, px.data(), kSheet * 4);
    SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
    return true;
  }
};

void BM_SdlRenderer(benchmark::State& state) {
  SdlStage& stage = SdlStage::get();
  if (!stage.ready()) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  const int n = static_cast<int>(state.range(0));
  float t = 0.f;
  uint32_t pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  for (auto _ : state) {
    t += 1.f / 60.f;
    SDL_SetRenderDrawColor(stage.renderer, 0, 0, 0, 255);
    SDL_RenderClear(stage.renderer);
    for (int i = 0; i < n; ++i) {
      Pose p = poseOf(i, t);
      SDL_Rect src{(p.frame % 2) * kFrame, (p.frame / 2) * kFrame, kFrame, kFrame};
      // SDL's y runs down: flip the design y so both pictures match.
      SDL_FRect dst{p.x - kShown / 2, kHeight - p.y - kShown / 2, kShown, kShown};
      SDL_RenderCopyExF(stage.renderer, stage.sheet, &src, &dst, p.degrees, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderFlush(stage.renderer);
    SDL_RenderReadPixels(stage.renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  }
  state.counters["draw_calls"] = -1;  // not reported by SDL
}

// [SECTION] SFML

#ifdef GAME_HAVE_SFML
struct SfmlStage {
  std::unique_ptr<sf::RenderTexture> target;
  sf::Texture sheet;
  bool tried = false;

  /// Made on first use only: SFML opens the X display as soon as it exists.
  static SfmlStage& get() {
    // SFML makes a context of its own current as soon as it starts.
    if (!instance()) releaseOtherContexts();
    if (!instance()) instance() = new SfmlStage();
    return *instance();
  }
  static SfmlStage*& instance() {
    static SfmlStage* s = nullptr;
    return s;
  }
  bool ready() {
    releaseOtherContexts();
    if (tried) {
      if (target) target->setActive(true);
      return target != nullptr;
    }
    tried = true;
    if (!std::getenv("DISPLAY")) return false;
    auto rt = std::make_unique<sf::RenderTexture>();
    if (!rt->create(kWidth, kHeight)) return false;
    rt->setActive(true);
    std::vector<uint8_t> px = sheetPixels();
    sf::Image img;
    img.create(kSheet, kSheet, px.data());
    if (!sheet.loadFromImage(img)) return false;
    sheet.setSmooth(true);  // linear sampling, as our sprites and SDL's
    target = std::move(rt);
    return true;
  }
};

void BM_SfmlSprites(benchmark::State& state) {
  SfmlStage& stage = SfmlStage::get();
  if (!stage.ready()) {
    state.SkipWithError("SFML needs an X display (run under xvfb-run)");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  std::vector<sf::Sprite> sprites(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    int f = i % 4;
    sprites[i].setTexture(stage.sheet);
    sprites[i].setTextureRect(sf::IntRect((f % 2) * kFrame, (f / 2) * kFrame, kFrame, kFrame));
    sprites[i].setOrigin(kFrame / 2.f, kFrame / 2.f);
    sprites[i].setScale(kShown / kFrame, kShown / kFrame);
  }
  float t = 0.f;
  for (auto _ : state) {
    t += 1.f / 60.f;
    stage.target->clear(sf::Color::Black);
    for (int i = 0; i < n; ++i) {
      Pose p = poseOf(i, t);
      sprites[i].setPosition(p.x, kHeight - p.y);
      sprites[i].setRotation(p.degrees);
      stage.target->draw(sprites[i]);
    }
    stage.target->display();
    glFinish();
  }
  state.counters["draw_calls"] = n;
}

void BM_SfmlVertexArray(benchmark::State& state) {
  SfmlStage& stage = SfmlStage::get();
  if (!stage.ready()) {
    state.SkipWithError("SFML needs an X display (run under xvfb-run)");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  sf::VertexArray quads(sf::Quads, static_cast<size_t>(n) * 4);
  float t = 0.f;
  const float h = kShown / 2;
  for (auto _ : state) {
    t += 1.f / 60.f;
    for (int i = 0; i < n; ++i) {
      Pose p = poseOf(i, t);
      float rad = p.degrees * 3.14159265f / 180.f, c = std::cos(rad), s = std::sin(rad);
      float u = static_cast<float>((p.frame % 2) * kFrame), v = static_cast<float>((p.frame / 2) * kFrame);
      const float corner[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
      const float uv[4][2] = {{u, v}, {u + kFrame, v}, {u + kFrame, v + kFrame}, {u, v + kFrame}};
      for (int k = 0; k < 4; ++k) {
        sf::Vertex& vx = quads[static_cast<size_t>(i) * 4 + k];
        // Clockwise on screen (y down) is a positive SFML rotation.
        vx.position = sf::Vector2f(p.x + corner[k][0] * c - corner[k][1] * s,
                                   kHeight - p.y + corner[k][0] * s + corner[k][1] * c);
        vx.texCoords = sf::Vector2f(uv[k][0], uv[k][1]);
      }
    }
    stage.target->clear(sf::Color::Black);
    stage.target->draw(quads, &stage.sheet);
    stage.target->display();
    glFinish();
  }
  state.counters["draw_calls"] = 1;
}
#endif

void releaseOtherContexts() {
  SDL_GL_MakeCurrent(nullptr, nullptr);
#ifdef GAME_HAVE_SFML
  if (SfmlStage* s = SfmlStage::instance(); s && s->target) s->target->setActive(false);
#endif
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int n : {1000, 2000, 5000, 10000, 20000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_RawGL)->Apply(sizes);
BENCHMARK(BM_OurRenderer)->Apply(sizes);
BENCHMARK(BM_SdlRenderer)->Apply(sizes);
#ifdef GAME_HAVE_SFML
BENCHMARK(BM_SfmlSprites)->Apply(sizes);
BENCHMARK(BM_SfmlVertexArray)->Apply(sizes);
#endif

}  // namespace

int main(int argc, char** argv) {
  // Our renderer and SDL's draw offscreen; SFML uses the X display if there is one.
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Tear every stage down in its own context, before SDL and SFML go away.
#ifdef GAME_HAVE_SFML
  if (SfmlStage* s = SfmlStage::instance()) {
    if (s->target) s->target->setActive(true);
    delete s;
    SfmlStage::instance() = nullptr;
  }
#endif
  SdlStage& sdl = SdlStage::get();
  if (sdl.renderer) {
    SDL_DestroyTexture(sdl.sheet);
    SDL_DestroyRenderer(sdl.renderer);
    SDL_DestroyWindow(sdl.window);
    sdl.renderer = nullptr;
  }
  RawStage& raw = RawStage::get();
  if (raw.surface) {
    releaseOtherContexts();
    raw.surface->makeCurrent();
    glDeleteBuffers(1, &raw.vbo);
    glDeleteBuffers(1, &raw.ibo);
    glDeleteTextures(1, &raw.texture);
    glDeleteProgram(raw.program);
    raw.surface.reset();
  }
  OurStage& ours = OurStage::get();
  if (ours.surface) {
    releaseOtherContexts();
    ours.surface->makeCurrent();
    ours.renderer.reset();
    ours.sheet.reset();
    engine::AutoreleasePool::current()->clear();
    engine::GLProgramCache::destroyInstance();
    ours.surface.reset();
  }
  SDL_Quit();
  return 0;
}
