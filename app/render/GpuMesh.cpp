/*
 * Uploads a mesh into GL buffers at construction, records their layout in a vertex array, and
 * draws many copies of it per call. BindInstances must come before DrawInstanced, which relies on
 * the vertex array it leaves bound. A GL context must be current throughout, destruction included.
 */
#include "app/render/GpuMesh.h"

#include <cstddef>

namespace app {

GpuMesh::GpuMesh(const MeshData& data) : _indexCount(GLsizei(data.indices.size())) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ebo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(Vertex)), data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be bound first; DrawInstanced then finds
    // the indices without naming the buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &_ebo);
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

void GpuMesh::BindInstances(GLuint instanceBuffer, std::size_t first) const {
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    constexpr GLsizei stride = 24 * sizeof(float);
    // Offsets are in bytes: the stride is 96, so first = 2 starts at 192 and attribute 5 (i = 2)
    // reads from 192 + 32 = 224.
    const std::size_t start = first * stride;
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride, (void*)(start + std::size_t(i) * 4 * sizeof(float)));
        glVertexAttribDivisor(3 + i, 1);
    }
}

void GpuMesh::DrawInstanced(GLsizei instances) const {
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, instances);
}

}  // namespace app
