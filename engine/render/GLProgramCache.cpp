/*
 * Keeps the GLSL text of the built-in programs and maps string keys to linked GLProgram objects.
 * loadDefaultPrograms builds the table entries marked for launch, while getProgram answers from
 * the map and builds a built-in that is not there yet. Programs handed to addProgram share that
 * map, so one added under a built-in key is served in its place until loadDefaultPrograms stores
 * over it. After a lost context reloadAllPrograms rebuilds the same objects in place, so pointers
 * that callers hold stay usable.
 */
#include "engine/render/GLProgramCache.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/GL.h"

namespace engine {
namespace {

// Shared by the plain, grey and alpha-test fragment shaders. Its varyings must keep the names and
// types those three declare, or they no longer link.
const char* kVertPosTexColor = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
  gl_Position = u_MVPMatrix * a_position;
  v_color = a_color;
  v_texCoord = a_texCoord;
}
)";

const char* kFragPosTexColor = R"(
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_Texture0;
void main() {
  gl_FragColor = v_color * texture2D(u_Texture0, v_texCoord);
}
)";

// The discard matters for stencil masks, since a fully transparent fragment would still write the
// stencil. Linking sets u_alphaValue to 0, which drops only alpha 0; another threshold must be set
// again after each relink.
const char* kFragAlphaTest = R"(
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_Texture0;
uniform float u_alphaValue;
void main() {
  vec4 c = v_color * texture2D(u_Texture0, v_texCoord);
  if (c.a <= u_alphaValue) discard;
  gl_FragColor = c;
}
)";

// The weights add up to 1, so white stays white, while pure red becomes a grey of 0.299.
const char* kFragGrey = R"(
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_Texture0;
void main() {
  vec4 c = v_color * texture2D(u_Texture0, v_texCoord);
  float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = vec4(g, g, g, c.a);
}
)";

// The vertex z is no depth here but the quad's kind: bit 0 adds its light,
// bit 1 shows it grey (as kFragGrey does).
const char* kVertMixedBlend = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec4 v_color;
varying vec2 v_texCoord;
varying float v_cover;
varying float v_grey;
void main() {
  gl_Position = u_MVPMatrix * vec4(a_position.xy, 0.0, 1.0);
  v_color = a_color;
  v_texCoord = a_texCoord;
  v_cover = 1.0 - mod(a_position.z, 2.0);
  v_grey = step(1.5, a_position.z);
}
)";

// Under (ONE, ONE_MINUS_SRC_ALPHA) the written alpha decides how much background survives. With
// c.a = 0.5, z = 0 writes alpha 0.5 and keeps half of it; z = 1 writes alpha 0 and keeps all, so
// the light is added. z = 2 and z = 3 do the same in grey.
const char* kFragMixedBlend = R"(
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
varying float v_cover;
varying float v_grey;
uniform sampler2D u_Texture0;
void main() {
  vec4 c = v_color * texture2D(u_Texture0, v_texCoord);
  float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  vec3 rgb = mix(c.rgb, vec3(g, g, g), v_grey);
  gl_FragColor = vec4(rgb * c.a, c.a * v_cover);
}
)";

const char* kVertPosColor = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying vec4 v_color;
void main() {
  gl_Position = u_MVPMatrix * a_position;
  v_color = a_color;
}
)";

const char* kFragPosColor = R"(
precision mediump float;
varying vec4 v_color;
void main() {
  gl_FragColor = v_color;
}
)";

const char* kVertPosTex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec2 v_texCoord;
void main() {
  gl_Position = u_MVPMatrix * a_position;
  v_texCoord = a_texCoord;
}
)";

// No vertex colour is read, so tint and opacity carried in a_color have no effect with this
// program.
const char* kFragPosTex = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_Texture0;
void main() {
  gl_FragColor = texture2D(u_Texture0, v_texCoord);
}
)";

struct BuiltIn {
  const char* key;
  const char* vertex;
  const char* fragment;
  bool atLaunch = true;  ///< false: built when first asked for
};

const BuiltIn kBuiltIns[] = {
    {kShaderPositionTextureColor, kVertPosTexColor, kFragPosTexColor},
    {kShaderPositionColor, kVertPosColor, kFragPosColor},
    {kShaderPositionTexture, kVertPosTex, kFragPosTex},
    {kShaderGrey, kVertPosTexColor, kFragGrey},
    {kShaderPositionTextureColorAlphaTest, kVertPosTexColor, kFragAlphaTest},
    // Only frames that mix blendings of a sheet need it.
    {kShaderMixedBlend, kVertMixedBlend, kFragMixedBlend, false},
};

}  // namespace

GLProgramCache::~GLProgramCache() = default;

void GLProgramCache::loadDefaultPrograms() {
  AutoreleasePool pool;
  for (const BuiltIn& b : kBuiltIns) {
    if (!b.atLaunch) continue;
    // A program that fails to build is not stored: an earlier entry under the key stays, and
    // without one getProgram tries again on request.
    if (GLProgram* p = GLProgram::createWithSources(b.vertex, b.fragment)) _programs[b.key] = p;
  }
}

GLProgram* GLProgramCache::getProgram(const std::string& key) {
  auto it = _programs.find(key);
  if (it != _programs.end()) return it->second.get();
  // Without a current GL context (a run that never draws) nothing can be
  // built: say so at once rather than compiling sources for nothing on
  // every sprite made.
  if (!glGetString(GL_VERSION)) return nullptr;
  // Searches the whole table, so a launch program that is not in the map gets built here too.
  for (const BuiltIn& b : kBuiltIns) {
    if (key == b.key) {
      AutoreleasePool pool;
      GLProgram* p = GLProgram::createWithSources(b.vertex, b.fragment);
      if (!p) return nullptr;
      // The map must take its reference before the pool ends at the return. A failed build is not
      // remembered, so the next request compiles again.
      _programs[key] = p;
      return p;
    }
  }
  return nullptr;
}

// Null is ignored, which keeps null entries out of the map; reloadAllPrograms dereferences each
// entry without a check.
void GLProgramCache::addProgram(GLProgram* program, const std::string& key) {
  if (!program) return;
  _programs[key] = program;
}

void GLProgramCache::reloadAllPrograms() {
  for (auto& entry : _programs) entry.second->reload();
}

}  // namespace engine
