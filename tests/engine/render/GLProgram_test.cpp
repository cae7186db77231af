// Shader programs: the grey program's luma, programs built from source at
// run time with the built-in attribute names and matrix, and failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GLTestContext.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;
using testing_gl::nearRGB;
using testing_gl::pixelAt;

struct GreyCase {
  std::string name;
  Color4B texel;
  Color3B tint;
  uint8_t expectedGrey;  ///< 0.299 r + 0.587 g + 0.114 b of texel x tint, over black
};

// A constructor cannot end a test early, so each test asserts context.ok() itself before it draws.
class GLProgramTest : public testing_gl::RenderTest {};

TEST_F(GLProgramTest, GreyProgramShowsTheLumaOfTheTintedTexel) {
  ASSERT_TRUE(context.ok());
  // For the mixed colour, 0.299 x 200 + 0.587 x 100 + 0.114 x 50 = 124.2. With alpha 128 the same
  // grey is blended over black: 124.2 x 128 / 255 = 62.3. A red tint on white leaves only the red
  // term, 0.299 x 255 = 76.2.
  const std::vector<GreyCase> cases = {
      {"mixed colour", {200, 100, 50, 255}, {255, 255, 255}, 124},
      {"pure red", {255, 0, 0, 255}, {255, 255, 255}, 76},
      {"pure green", {0, 255, 0, 255}, {255, 255, 255}, 150},
      {"pure blue", {0, 0, 255, 255}, {255, 255, 255}, 29},
      {"white tinted red", {255, 255, 255, 255}, {255, 0, 0}, 76},
      {"half transparent keeps its alpha", {200, 100, 50, 128}, {255, 255, 255}, 62},
  };
  GLProgram* grey = GLProgramCache::getInstance()->getProgram(kShaderGrey);
  ASSERT_NE(grey, nullptr);
  for (const GreyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* s = Sprite::createWithTexture(testing_gl::makeSolidTexture(c.texel));
    s->setIsGray(true);
    // Comparing pointers shows that grey mode uses the shared program from the cache and not one
    // of its own.
    ASSERT_EQ(s->getGLProgram(), grey);
    s->setColor(c.tint);
    s->setPosition(100.f, 100.f);
    // Four texels scaled by 10 make a 40 x 40 patch. Design size and surface size are equal in
    // this fixture, so the position is also the pixel to read.
    s->setScale(10.f);
    drawFrame(s);
    Color4B got = pixelAt(100, 100);
    Color4B want(c.expectedGrey, c.expectedGrey, c.expectedGrey, 255);
    EXPECT_TRUE(nearRGB(got, want, 2)) << int(got.r) << "," << int(got.g) << "," << int(got.b);
  }
}

TEST_F(GLProgramTest, LeavingGreyModeRestoresOnlyGreySprites) {
  ASSERT_TRUE(context.ok());
  GLProgramCache* cache = GLProgramCache::getInstance();
  Sprite* plain = Sprite::createWithTexture(testing_gl::makeSolidTexture({200, 100, 50, 255}));
  plain->setIsGray(true);
  plain->setIsGray(false);
  EXPECT_FALSE(plain->getIsGray());
  EXPECT_EQ(plain->getGLProgram(), cache->getProgram(kShaderPositionTextureColor));

  // A sprite drawn with a program of its own is not grey and keeps it.
  Sprite* own = Sprite::createWithTexture(testing_gl::makeSolidTexture({200, 100, 50, 255}));
  GLProgram* custom = cache->getProgram(kShaderPositionTexture);
  own->setGLProgram(custom);
  // Grey mode was never on for this sprite, so a plain reset to the default program here would
  // lose the custom one.
  own->setIsGray(false);
  EXPECT_FALSE(own->getIsGray());
  EXPECT_EQ(own->getGLProgram(), custom);
}

TEST_F(GLProgramTest, ProgramFromSourceUsesBuiltInAttributesAndMatrix) {
  ASSERT_TRUE(context.ok());
  // No u_MVPMatrix declaration and no precision: both are supplied.
  const char* vsh =
      "attribute vec4 a_position;\n"
      "void main() { gl_Position = u_MVPMatrix * a_position; }\n";
  const char* fsh =
      "uniform vec4 u_tint;\n"
      "void main() { gl_FragColor = u_tint; }\n";
  GLProgram* p = GLProgram::create(vsh, fsh);
  ASSERT_NE(p, nullptr);
  // Attribute locations take effect only when a program is linked, and uniform locations exist
  // only afterwards, hence the order: attributes, link, updateUniforms.
  p->addStandardAttributes();
  ASSERT_TRUE(p->link()) << p->getLog();
  p->updateUniforms();
  EXPECT_EQ(p->getAttribLocation("a_position"), 0);
  int tint = p->getUniformLocation("u_tint");
  // GL reports -1 for a uniform that is absent or that the shader compiler dropped as unused.
  ASSERT_GE(tint, 0);

  // Draw a triangle in a node's space: MVP = projection x node transform.
  renderer->beginFrame();
  // The triangle is drawn with direct GL calls, so anything the renderer has queued must go out
  // first to keep the drawing order.
  renderer->flush();
  AffineTransform node{2.f, 0.f, 0.f, 2.f, 100.f, 100.f};  // scale 2, moved to (100, 100)
  // Uniform values go to the program in use, so this has to precede the two setters.
  p->use();
  p->setUniformsForBuiltins(renderer->mvpFor(node));
  p->setUniformLocationWith4f(tint, 0.f, 0.f, 1.f, 1.f);
  const GLfloat tri[] = {0.f, 0.f, 50.f, 0.f, 0.f, 50.f};  // world (100,100)-(200,100)-(100,200)
  glEnableVertexAttribArray(0);
  // The pointer refers to client memory, so tri must stay alive until glDrawArrays has read it,
  // and no array buffer may be bound, or the address would be taken as an offset. Index 0 is the
  // a_position location checked above.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, tri);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // The renderer does not see direct GL calls; without this the draw count below would not be 1.
  renderer->addDrawStats(1, 3);
  renderer->endFrame();
  // Pixel (120, 120) is (10, 10) in the node's space, and 10 + 10 is below 50, so it is inside the
  // triangle. Pixel (180, 180) is (40, 40), whose sum of 80 puts it outside.
  EXPECT_TRUE(nearRGB(pixelAt(120, 120), Color4B(0, 0, 255, 255)));
  EXPECT_TRUE(nearRGB(pixelAt(180, 180), Color4B(0, 0, 0, 255)));
  EXPECT_EQ(renderer->getLastFrameDrawCalls(), 1u);
}

TEST_F(GLProgramTest, BrokenSourceGivesNoProgramAndCacheKeepsRegisteredOnes) {
  ASSERT_TRUE(context.ok());
  EXPECT_EQ(GLProgram::createWithSources("void main() { oops }", "void main() {}"), nullptr);
  EXPECT_EQ(GLProgram::create(nullptr, "void main() {}"), nullptr);
  GLProgramCache* cache = GLProgramCache::getInstance();
  EXPECT_EQ(cache->getProgram("NoSuchProgram"), nullptr);
  // These names are found without the test registering them, and they must arrive already linked.
  for (const char* key : {kShaderPositionTextureColor, kShaderPositionColor, kShaderPositionTexture,
                          kShaderGrey}) {
    GLProgram* p = cache->getProgram(key);
    ASSERT_NE(p, nullptr) << key;
    EXPECT_TRUE(p->isLinked()) << key;
  }
  GLProgram* mine = GLProgram::createWithSources(
      "attribute vec4 a_position; void main() { gl_Position = u_MVPMatrix * a_position; }",
      "void main() { gl_FragColor = vec4(1.0); }");
  ASSERT_NE(mine, nullptr);
  cache->addProgram(mine, "Mine");
  EXPECT_EQ(cache->getProgram("Mine"), mine);
}

}  // namespace
