// The GL declarations the backend files use: desktop GL 3.3 core through the system library,
// or GLES 3.0 on Android. Private to engine_render: only its .cpp files see it.
#pragma once

#ifdef __ANDROID__
#include <GLES3/gl3.h>
#define LANECLASH_GL_DIALECT ::engine::ShaderDialect::Es300
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#define LANECLASH_GL_DIALECT ::engine::ShaderDialect::Desktop330
#endif
