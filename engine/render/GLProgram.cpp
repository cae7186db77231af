/*
 * Turns vertex and fragment source into a GL program and keeps the sources and attribute bindings
 * so that reload can build it again. The order is compile, bind attributes, link, then look up
 * uniforms, since bindings count only at link time and locations exist only after it.
 * createWithSources runs the whole sequence, while create stops after compiling so the caller can
 * add attributes. Binding and deleting the program go through GLStateCache, which keeps its record
 * of the current program in step. Shader and link errors collect in _log.
 */
#include "engine/render/GLProgram.h"

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"

namespace engine {
namespace {

/// Inserts `text` after a leading "#version" line, or at the start.
std::string insertAfterVersion(const std::string& source, const std::string& text) {
  // GLSL wants #version ahead of other statements, so the text goes on the line after it:
  // "#version 100\nvoid main..." becomes "#version 100\n", the text, then "void main...".
  size_t start = source.find_first_not_of(" \t\r\n");
  if (start != std::string::npos && source.compare(start, 8, "#version") == 0) {
    size_t eol = source.find('\n', start);
    // The directive is the whole source here and has no line end, so one is added to keep the text
    // off its line.
    if (eol == std::string::npos) return source + "\n" + text;
    return source.substr(0, eol + 1) + text + source.substr(eol + 1);
  }
  return text + source;
}

}  // namespace

GLProgram* GLProgram::create(const char* vertexSource, const char* fragmentSource) {
  if (!vertexSource || !fragmentSource) return nullptr;
  return makeAutoreleased(new GLProgram(), [&](GLProgram& p) {
    p._vertexSource = vertexSource;
    p._fragmentSource = fragmentSource;
    if (p._vertexSource.find("uniform mat4 u_MVPMatrix") == std::string::npos) {
      p._vertexSource = insertAfterVersion(p._vertexSource, "uniform mat4 u_MVPMatrix;\n");
    }
    if (p._fragmentSource.find("precision") == std::string::npos) {
      p._fragmentSource = insertAfterVersion(p._fragmentSource, "precision mediump float;\n");
    }
    // A failed compile makes create return nullptr.
    return p.compile();
  });
}

GLProgram* GLProgram::createWithSources(const char* vertexSource, const char* fragmentSource) {
  GLProgram* p = create(vertexSource, fragmentSource);
  if (!p) return nullptr;
  // Must come before link, which is what fixes the attribute indices.
  p->addStandardAttributes();
  if (!p->link()) return nullptr;  // the pool still owns and frees it
  p->updateUniforms();
  return p;
}

GLProgram::~GLProgram() {
  if (_vertexShader) glDeleteShader(_vertexShader);
  if (_fragmentShader) glDeleteShader(_fragmentShader);
  // Deleted through the cache so that a later program given the same name is not mistaken for the
  // current one.
  if (_program) GLStateCache::deleteProgram(_program);
}

unsigned GLProgram::compileShader(unsigned type, const std::string& source) {
  GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[1024] = {0};
    // The last byte is left out of the size and buf starts zeroed, so the text stays terminated
    // even when the log is empty or cut short.
    glGetShaderInfoLog(shader, sizeof(buf) - 1, nullptr, buf);
    _log += buf;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

bool GLProgram::compile() {
  _linked = false;
  _uniformsUpdated = false;
  _vertexShader = compileShader(GL_VERTEX_SHADER, _vertexSource);
  _fragmentShader = compileShader(GL_FRAGMENT_SHADER, _fragmentSource);
  // A shader that did compile stays in its field, and the destructor deletes it.
  if (!_vertexShader || !_fragmentShader) return false;
  _program = glCreateProgram();
  glAttachShader(_program, _vertexShader);
  glAttachShader(_program, _fragmentShader);
  return true;
}

void GLProgram::addAttribute(const char* name, unsigned index) {
  if (!name) return;
  for (auto& a : _attributes) {
    // A known name gets its index replaced, so the list holds one binding per name for reload to
    // replay.
    if (a.first == name) {
      a.second = index;
      if (_program) glBindAttribLocation(_program, index, name);
      return;
    }
  }
  _attributes.emplace_back(name, index);
  if (_program) glBindAttribLocation(_program, index, name);
}

void GLProgram::addStandardAttributes() {
  addAttribute(kAttributeNamePosition, kVertexAttribPosition);
  addAttribute(kAttributeNameColor, kVertexAttribColor);
  addAttribute(kAttributeNameTexCoord, kVertexAttribTexCoords);
}

bool GLProgram::link() {
  if (!_program) return false;
  glLinkProgram(_program);
  GLint ok = 0;
  glGetProgramiv(_program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[1024] = {0};
    glGetProgramInfoLog(_program, sizeof(buf) - 1, nullptr, buf);
    _log += buf;
  }
  // While this is false, updateUniforms does nothing and the location getters return -1.
  _linked = ok != 0;
  return _linked;
}

void GLProgram::updateUniforms() {
  if (!_linked) return;
  // GL returns -1 for a uniform the linked program does not use, and the setters here skip
  // negative locations.
  _mvpLocation = glGetUniformLocation(_program, kUniformMVPMatrix);
  _textureLocation = glGetUniformLocation(_program, kUniformTexture0);
  _uniformsUpdated = true;
  if (_textureLocation >= 0) {
    // glUniform1i writes to the current program, so this one must be current first; it stays
    // current afterwards.
    use();
    glUniform1i(_textureLocation, 0);
  }
}

void GLProgram::use() { GLStateCache::useProgram(_program); }

void GLProgram::setUniformsForBuiltins(const Mat4& mvp) {
  if (!_uniformsUpdated) updateUniforms();
  // The matrix goes to the current program, and use() is not called here once the uniforms are
  // looked up, so callers must call use() first. ES 2 accepts only GL_FALSE for transpose, so
  // mvp.m has to be in column order.
  if (_mvpLocation >= 0) glUniformMatrix4fv(_mvpLocation, 1, GL_FALSE, mvp.m);
}

int GLProgram::getUniformLocation(const char* name) const {
  return _linked && name ? glGetUniformLocation(_program, name) : -1;
}

int GLProgram::getAttribLocation(const char* name) const {
  return _linked && name ? glGetAttribLocation(_program, name) : -1;
}

// This setter and the three below ignore a negative location, so a failed lookup can be passed
// straight in. Each makes the program current and leaves it so.
void GLProgram::setUniformLocationWith1i(int location, int v) {
  if (location < 0) return;
  use();
  glUniform1i(location, v);
}

void GLProgram::setUniformLocationWith1f(int location, float v) {
  if (location < 0) return;
  use();
  glUniform1f(location, v);
}

void GLProgram::setUniformLocationWith2f(int location, float v1, float v2) {
  if (location < 0) return;
  use();
  glUniform2f(location, v1, v2);
}

void GLProgram::setUniformLocationWith4f(int location, float v1, float v2, float v3, float v4) {
  if (location < 0) return;
  use();
  glUniform4f(location, v1, v2, v3, v4);
}

bool GLProgram::reload() {
  // The old names died with the context; do not delete them in the new one.
  _program = _vertexShader = _fragmentShader = 0;
  // Locations belong to one linked program, so the old ones are dropped until updateUniforms finds
  // new ones.
  _mvpLocation = _textureLocation = -1;
  _log.clear();
  if (!compile()) return false;
  // The new program object starts without bindings, so they are replayed before link. GLStateCache
  // must have been invalidated by now: a new program that gets the old name would otherwise look
  // current, and use() would skip glUseProgram.
  for (const auto& a : _attributes) glBindAttribLocation(_program, a.second, a.first.c_str());
  if (!link()) return false;
  updateUniforms();
  return true;
}

}  // namespace engine
