// The one live application object.
#include "engine/director/Application.h"

namespace engine {

Application* Application::s_instance = nullptr;

Application::Application() { s_instance = this; }

Application::~Application() {
  if (s_instance == this) s_instance = nullptr;
}

Application* Application::getInstance() { return s_instance; }

}  // namespace engine
