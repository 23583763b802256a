#pragma once
#include <epoxy/gl.h>

#include "app/render/MeshData.h"

namespace app {

// A mesh uploaded once: vertex and index buffers in a vertex array whose attributes 0-2 are
// position, normal and texture coordinate. Attributes from 3 up take per-instance data from
// the buffer bound with BindInstances.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Points the per-instance attributes (a model matrix, a colour, a texture offset and
    // scale: 24 floats each) at the given buffer, from its instance number first on.
    void BindInstances(GLuint instanceBuffer, std::size_t first = 0) const;
    void DrawInstanced(GLsizei instances) const;

private:
    GLuint _vao = 0, _vbo = 0, _ebo = 0;
    GLsizei _indexCount = 0;
};

}  // namespace app
