#pragma once
// The scenes' primitive meshes as triangle lists of position and normal, each of size 1 around its centre
// (the renderer's boundsSize scales them), so one mesh of each kind serves every renderer.
#include <vector>

#include "platform/render/render_state.h"

namespace qh {

struct MeshVertex {
  float px, py, pz, nx, ny, nz;
};

std::vector<MeshVertex> BuildPrimitiveMesh(PrimitiveMesh kind);

}  // namespace qh
