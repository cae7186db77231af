// A linked GL ES 2 shader program. The renderer's built-in programs and the
// programs effect nodes build from source text at run time are all GLPrograms.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class GLProgram : public Ref {
 public:
  ~GLProgram() override = default;

 protected:
  GLProgram() = default;
};

}  // namespace engine
