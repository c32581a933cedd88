#pragma once
// OpenGL 3.3 core, called straight through the system's GL library (GLVND exports every core entry point),
// so no loader of our own is needed.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
