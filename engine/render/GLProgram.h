// A linked GL ES 2 shader program. The renderer's built-in programs and the
// programs effect nodes build from source text at run time are all GLPrograms.
// Attribute names "a_position", "a_color", "a_texCoord" are bound to 0, 1, 2;
// the built-in uniform "u_MVPMatrix" (mat4) is the model-view-projection
// matrix and "u_Texture0" (sampler2D) is texture unit 0.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class GLProgram : public Ref {
 public:
  /// Built-in attribute indices.
  enum { kVertexAttribPosition = 0, kVertexAttribColor = 1, kVertexAttribTexCoords = 2 };
  static constexpr const char* kAttributeNamePosition = "a_position";
  static constexpr const char* kAttributeNameColor = "a_color";
  static constexpr const char* kAttributeNameTexCoord = "a_texCoord";
  static constexpr const char* kUniformMVPMatrix = "u_MVPMatrix";
  static constexpr const char* kUniformTexture0 = "u_Texture0";

  /// Compiles both shaders (not yet linked: add attributes, then link and
  /// updateUniforms). A vertex source that does not declare u_MVPMatrix gets
  /// the declaration prepended; a fragment source without a precision
  /// statement gets "precision mediump float;". nullptr if compiling fails.
  static GLProgram* create(const char* vertexSource, const char* fragmentSource);
  /// create + the three built-in attributes + link + updateUniforms.
  static GLProgram* createWithSources(const char* vertexSource, const char* fragmentSource);

  ~GLProgram() override;

  /// Binds an attribute name to an index; takes effect at link().
  void addAttribute(const char* name, unsigned index);
  /// Binds the three built-in attribute names to 0, 1, 2.
  void addStandardAttributes();
  bool link();
  /// Looks up the built-in uniform locations and points u_Texture0 at unit 0.
  void updateUniforms();
  /// Makes this the current program (through the GL state cache).
  void use();
  /// Sets u_MVPMatrix (if the program has it).
  void setUniformsForBuiltins(const Mat4& mvp);

  int getUniformLocation(const char* name) const;
  int getAttribLocation(const char* name) const;
  void setUniformLocationWith1i(int location, int v);
  void setUniformLocationWith1f(int location, float v);
  void setUniformLocationWith2f(int location, float v1, float v2);
  void setUniformLocationWith4f(int location, float v1, float v2, float v3, float v4);

  /// GL program name (0 if not built).
  unsigned getProgram() const { return _program; }
  bool isLinked() const { return _linked; }
  /// Last compile/link log (for tools and tests; the game never prints it).
  const std::string& getLog() const { return _log; }

  /// After a lost context: forgets the old GL objects and builds the program
  /// again from its stored sources and attribute bindings.
  bool reload();

 protected:
  GLProgram() = default;

 private:
  bool compile();
  unsigned compileShader(unsigned type, const std::string& source);

  std::string _vertexSource;
  std::string _fragmentSource;
  std::vector<std::pair<std::string, unsigned>> _attributes;
  unsigned _program = 0;
  unsigned _vertexShader = 0;
  unsigned _fragmentShader = 0;
  bool _linked = false;
  bool _uniformsUpdated = false;
  int _mvpLocation = -1;
  int _textureLocation = -1;
  std::string _log;
};

}  // namespace engine
