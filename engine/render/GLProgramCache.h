// Named shader programs: the engine's built-in programs and any program a
// game node registers. Built-ins are (re)built by loadDefaultPrograms and
// rebuilt from source after a lost context by reloadAllPrograms.
#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/SharedInstance.h"
#include "engine/render/GLProgram.h"

namespace engine {

/// Keys of the built-in programs.
inline constexpr const char* kShaderPositionTextureColor = "ShaderPositionTextureColor";
inline constexpr const char* kShaderPositionColor = "ShaderPositionColor";
inline constexpr const char* kShaderPositionTexture = "ShaderPositionTexture";
/// Vertex colour times texture, shown as BT.601 luma grey with the alpha kept.
inline constexpr const char* kShaderGrey = "ShaderGrey";
/// Like PositionTextureColor but discards fragments with alpha <= u_alphaValue
/// (stencil masks with an alpha threshold).
inline constexpr const char* kShaderPositionTextureColorAlphaTest =
    "ShaderPositionTextureColorAlphaTest";
/// PositionTextureColor or Grey with the colour premultiplied by its alpha,
/// for blend (ONE, ONE_MINUS_SRC_ALPHA); the vertex z is the quad's kind: bit
/// 0 adds its light as (SRC_ALPHA, ONE) would, else it covers as (SRC_ALPHA,
/// ONE_MINUS_SRC_ALPHA) would; bit 1 shows it grey. The renderer draws a
/// sheet's quads of every kind with it in one call.
inline constexpr const char* kShaderMixedBlend = "ShaderMixedBlend";

class GLProgramCache {
 public:
  static GLProgramCache* getInstance() { return SharedInstance<GLProgramCache>::get(); }
  /// Drops every program (needs a current GL context to free them).
  static void destroyInstance() { SharedInstance<GLProgramCache>::destroy(); }

  /// Builds the built-in programs (again); called once a GL context exists.
  void loadDefaultPrograms();
  /// nullptr when missing; built-ins are built on first request.
  GLProgram* getProgram(const std::string& key);
  /// Registers (retains) a program under a key, replacing an older one.
  void addProgram(GLProgram* program, const std::string& key);
  /// After a lost context: every program is rebuilt from its sources.
  void reloadAllPrograms();

 private:
  friend class SharedInstance<GLProgramCache>;
  GLProgramCache() = default;
  ~GLProgramCache();
  std::map<std::string, RefPtr<GLProgram>> _programs;
};

}  // namespace engine
