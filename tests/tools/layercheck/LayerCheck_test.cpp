// The include rules on small fixture trees: which includes cross the layer
// order, which platform libraries stand where they may not, engine folder
// cycles with the includes that make them, and the command-line program
// failing on a tree with one upward include.
#include "tools/layercheck/LayerCheck.h"

#include <gtest/gtest.h>

#include "../ToolRun.h"
#include "support/TempDir.h"

namespace {

using layercheck::IncludeLine;

std::vector<std::string> upward(const std::string& file, const std::string& target) {
  return layercheck::findUpwardIncludes({{file, 3, target}});
}

TEST(LayerCheckTest, IncludesAreJudgedByTheLayerOrder) {
  struct Case {
    const char* file;
    const char* target;
    bool allowed;
  };
  // Read each row as includer, included path, verdict. A target with no folder part, such as
  // DesktopOptions.h, counts as the includer's own folder and passes. The tests and tools folders
  // are treated one way only: their files may include a layer, as tests/gex/Form_test.cpp includes
  // app/, but a layer that includes them is reported, as engine/render/Sprite.cpp is for
  // tests/support/GLWindow.h.
  const Case cases[] = {
      {"engine/scene/Node.cpp", "engine/base/Ref.h", true},
      {"gex/Form.cpp", "engine/scene/Layer.h", true},
      {"data/Config.h", "gex/EventMgr.h", true},
      {"game/FormMap.cpp", "ui/BoxShop.h", true},  // the play scene opens dialogs
      {"game/Fish.cpp", "data/Config.h", true},
      {"app/GameApplication.cpp", "game/FormMap.h", true},
      {"host/desktop/main.cpp", "app/GameApplication.h", true},
      {"host/desktop/main.cpp", "DesktopOptions.h", true},  // same folder
      {"engine/scene/Node.cpp", "gex/Form.h", false},
      {"gex/Form.cpp", "data/Config.h", false},
      {"data/Config.cpp", "game/Fish.h", false},
      {"ui/BoxShop.cpp", "game/FormMap.h", false},  // only through the scene flow
      {"ui/SceneFlow.cpp", "app/GameApplication.h", false},
      {"app/GameApplication.cpp", "host/desktop/DesktopOptions.h", false},
      {"engine/render/Sprite.cpp", "tests/support/GLWindow.h", false},
      {"gex/Helpers.cpp", "tools/canvas/Canvas.h", false},
      {"tests/gex/Form_test.cpp", "app/GameApplication.h", true},  // outside the check
      {"tools/respack/respack_main.cpp", "engine/platform/ResourcePack.h", true},
  };
  for (const Case& c : cases) {
    const auto problems = upward(c.file, c.target);
    EXPECT_EQ(problems.empty(), c.allowed) << c.file << " -> " << c.target;
  }
}

TEST(LayerCheckTest, MessageNamesTheFileLineAndWhatIsAllowed) {
  const auto problems = upward("gex/Form.cpp", "data/Config.h");
  ASSERT_EQ(problems.size(), 1u);
  // The whole text is compared, so rewording the message or the layer list breaks this test. The 3
  // after the file name is the line number that upward() fills in.
  EXPECT_EQ(problems[0],
            "gex/Form.cpp:3: includes \"data/Config.h\": gex/ may include only engine "
            "(layers: host -> app -> ui/game -> data -> gex -> engine)");
}

TEST(LayerCheckTest, ScanFindsQuotedAndAngledIncludes) {
  const auto found = layercheck::scanText("engine/a/A.cpp",
                                          "#include <SDL.h>\n"
                                          "  #  include \"engine/b/B.h\"  // why\n"
                                          "// #include is mentioned here\n"
                                          "#pragma once\n"
                                          "#include \"A.h\"\n");
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].target, "SDL.h");
  EXPECT_TRUE(found[0].angled);
  EXPECT_EQ(found[1].line, 2);
  EXPECT_EQ(found[1].target, "engine/b/B.h");
  EXPECT_FALSE(found[1].angled);
  EXPECT_EQ(found[2].line, 5);
  EXPECT_EQ(found[2].target, "A.h");
  EXPECT_TRUE(layercheck::findUpwardIncludes(found).empty()) << "a system header is no layer";
}

TEST(LayerCheckTest, PlatformLibrariesStayInTheirHosts) {
  struct Case {
    const char* file;
    const char* target;
    bool angled;
    bool allowed;
  };
  // Being under host/ is not enough: the library has to fit the particular host, so
  // host/desktop/main.cpp may use SDL but not emscripten. Neither quotes instead of angle
  // brackets, as in the gex/AudioMgr.cpp row, nor a folder prefix such as SDL2/ gets an include
  // past the rule.
  const Case cases[] = {
      {"host/desktop/platform/SdlEvents.h", "SDL.h", true, true},
      {"host/desktop/platform/SdlAudioDevice.cpp", "SDL_mixer.h", true, true},
      {"host/android/jni/GameNative.cpp", "jni.h", true, true},
      {"host/web/WebAudio.cpp", "emscripten/html5.h", true, true},
      {"tests/host/desktop/platform/SdlEvents_test.cpp", "SDL.h", true, true},  // outside the layers
      {"engine/audio/AudioEngine.cpp", "SDL_mixer.h", true, false},
      {"engine/render/Texture2D.cpp", "SDL2/SDL_image.h", true, false},
      {"gex/AudioMgr.cpp", "SDL.h", false, false},
      {"app/NativeEntry.cpp", "SDL.h", true, false},
      {"ui/VortexNode.cpp", "SDL_ttf.h", true, false},
      {"engine/render/GL.h", "emscripten.h", true, false},
      {"host/desktop/main.cpp", "emscripten/emscripten.h", true, false},
  };
  for (const Case& c : cases) {
    const auto problems = layercheck::findPlatformIncludes({{c.file, 7, c.target, c.angled}});
    EXPECT_EQ(problems.empty(), c.allowed) << c.file << " -> " << c.target;
  }
  const auto problems = layercheck::findPlatformIncludes({{"engine/audio/AudioEngine.cpp", 7, "SDL_mixer.h", true}});
  ASSERT_EQ(problems.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test; the rest of the message may change freely.
  EXPECT_EQ(problems[0].rfind("engine/audio/AudioEngine.cpp:7: includes <SDL_mixer.h>: SDL belongs to the hosts", 0),
            0u)
      << problems[0];
}

TEST(LayerCheckTest, EngineFolderCyclesAreReportedWithTheirIncludes) {
  // The first three entries close the loop: scene to director, director to render, render to
  // scene. The others must add nothing: base is included but includes no folder in return, and
  // Node.cpp including Node.h would be a folder pointing at itself.
  const std::vector<IncludeLine> includes = {
      {"engine/scene/Node.cpp", 12, "engine/director/Director.h"},
      {"engine/director/Director.cpp", 4, "engine/render/Renderer.h"},
      {"engine/render/Sprite.h", 9, "engine/scene/Node.h"},
      {"engine/render/Sprite.h", 10, "engine/base/Ref.h"},
      {"engine/scene/Node.h", 14, "engine/base/Ref.h"},
      {"engine/scene/Node.cpp", 13, "engine/scene/Node.h"},  // inside one folder
  };
  const auto cycles = layercheck::findEngineCycles(includes);
  ASSERT_EQ(cycles.size(), 1u);
  // The report starts at director although the input starts with scene, and its include lines
  // follow the order of the cycle, not of the input.
  EXPECT_EQ(cycles[0],
            "engine folders include each other in a cycle: director -> render -> scene -> director\n"
            "  engine/director/Director.cpp:4: includes \"engine/render/Renderer.h\"\n"
            "  engine/render/Sprite.h:9: includes \"engine/scene/Node.h\"\n"
            "  engine/scene/Node.cpp:12: includes \"engine/director/Director.h\"");

  // The same folders pointing one way form no cycle.
  const std::vector<IncludeLine> oneWay = {includes[1], includes[2], includes[3], includes[4]};
  // Leaving out includes[0] removes the scene to director link, so what remains runs director,
  // render, scene, base and never returns.
  EXPECT_TRUE(layercheck::findEngineCycles(oneWay).empty());
}

TEST(LayerCheckTest, ProgramFailsOnATreeWithAnUpwardIncludeOrSdlInTheEngine) {
  TempDir tree;
  tree.write("engine/base/Ref.h", "#pragma once\n");
  tree.write("gex/Form.h", "#pragma once\n#include \"engine/base/Ref.h\"\n");
  tree.write("data/Config.h", "#pragma once\n#include \"gex/Form.h\"\n");
  const ToolResult clean = runTool("layercheck", "'" + tree.path() + "'", "", tree.path());
  EXPECT_EQ(clean.exitCode, 0) << clean.err;

  tree.write("gex/Form.cpp", "#include \"gex/Form.h\"\n#include \"data/Config.h\"\n");
  const ToolResult upwardRun = runTool("layercheck", "'" + tree.path() + "'", "", tree.path());
  EXPECT_EQ(upwardRun.exitCode, 1);
  EXPECT_NE(upwardRun.err.find("gex/Form.cpp:2: includes \"data/Config.h\""), std::string::npos)
      << upwardRun.err;

  // A fresh tree is needed because the first one already fails, and a second failure there would
  // prove nothing about SDL. The host file alone has to pass before the engine file is added.
  TempDir sdlTree;
  sdlTree.write("host/desktop/Window.cpp", "#include <SDL.h>\n");
  EXPECT_EQ(runTool("layercheck", "'" + sdlTree.path() + "'", "", sdlTree.path()).exitCode, 0);
  sdlTree.write("engine/audio/Audio.cpp", "#include <vector>\n#include <SDL_mixer.h>\n");
  const ToolResult sdlRun = runTool("layercheck", "'" + sdlTree.path() + "'", "", sdlTree.path());
  EXPECT_EQ(sdlRun.exitCode, 1);
  EXPECT_NE(sdlRun.err.find("engine/audio/Audio.cpp:2: includes <SDL_mixer.h>"), std::string::npos) << sdlRun.err;
}

}  // namespace
