// The one place the engine includes the OpenGL ES 2 headers, so every
// drawing file sees the same GL declarations.
#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
