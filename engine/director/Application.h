// The program object the host talks to. The game derives from it and fills
// in the three life-cycle handlers; the host (through engine::Runtime) calls
// them at launch, when the program goes to the background and when it comes
// back, and tells it when the program ends.
#pragma once

namespace engine {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// Builds the first scene; false stops the host.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  /// The program ends (the host closes); nothing by default.
  virtual void applicationWillTerminate() {}

  /// The one live application (the most recently constructed), or nullptr.
  static Application* getInstance();

 private:
  static Application* s_instance;
};

}  // namespace engine
