#include "platform/render/Meshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/render/MeshPatches.h"

namespace eng {
namespace {

enum class Kind { Box, Sphere, Capsule, Cylinder, Cone, Plane };
using Key = std::tuple<Kind, float, float, float, int>;

std::map<Key, std::shared_ptr<const Mesh>>& Cache() {
  static std::map<Key, std::shared_ptr<const Mesh>> cache;
  return cache;
}

template <class Build>
std::shared_ptr<const Mesh> Cached(const Key& key, Build build) {
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto mesh = build();
  cache.emplace(key, mesh);
  return mesh;
}

struct Builder {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;

  uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
  }
  std::shared_ptr<const Mesh> Done(std::vector<Mesh::Lod> lods = {},
                                   std::shared_ptr<const MeshPatches> patches = nullptr) {
    return std::make_shared<const Mesh>(std::move(positions), std::move(normals), std::move(uvs),
                                        std::move(indices), std::move(lods), std::move(patches));
  }
};

// One point of a profile that is turned about the Y axis: its distance from the axis, its
// height and its normal within the profile plane (outwards, upwards).
struct ProfilePoint {
  float radius;
  float y;
  float normalR;
  float normalY;
};

// Revolves a profile listed from top to bottom. Each strip gets its own vertices, so the seam
// between strips (a cylinder's rim) keeps hard normals. The triangle order below is what makes
// the faces wind counter-clockwise about their outward normals.
void Revolve(Builder& b, const std::vector<ProfilePoint>& strip, int segments) {
  const uint32_t base = static_cast<uint32_t>(b.positions.size());
  const int rows = static_cast<int>(strip.size());
  const int cols = segments + 1;  // the seam column is duplicated for its uv
  for (int i = 0; i < rows; ++i) {
    const ProfilePoint& p = strip[static_cast<size_t>(i)];
    for (int j = 0; j < cols; ++j) {
      const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
      const float c = std::cos(phi), s = std::sin(phi);
      const glm::vec3 n = glm::normalize(glm::vec3(p.normalR * c, p.normalY, p.normalR * s));
      b.Vertex({p.radius * c, p.y, p.radius * s}, n,
               {static_cast<float>(j) / static_cast<float>(segments),
                rows > 1 ? static_cast<float>(i) / static_cast<float>(rows - 1) : 0.0f});
    }
  }
  for (int i = 0; i + 1 < rows; ++i) {
    const bool topPole = strip[static_cast<size_t>(i)].radius == 0.0f;
    const bool bottomPole = strip[static_cast<size_t>(i + 1)].radius == 0.0f;
    for (int j = 0; j < segments; ++j) {
      const uint32_t a = base + static_cast<uint32_t>(i * cols + j);
      const uint32_t bb = a + static_cast<uint32_t>(cols);
      const uint32_t c = bb + 1;
      const uint32_t d = a + 1;
      // At a pole one of the two triangles has no area; leave it out.
      if (!bottomPole) b.indices.insert(b.indices.end(), {a, c, bb});
      if (!topPole) b.indices.insert(b.indices.end(), {a, d, c});
    }
  }
}

int Segments(int segments) {
  return std::max(3, segments);
}

// How far the middle of a chord strays inwards from a circle of radius 1 cut into `steps` equal
// arcs per turn.
float Sagitta(float steps) {
  return 1.0f - std::cos(glm::pi<float>() / steps);
}

// The coarser levels of a shape turned with `segments` about its axis: each of 12, 8 and 6
// segments that saves at least a quarter, built by `make`, with the error `error` gives for its
// segment count. Fewer than 6 would make diamonds of eyes and knuckles. The levels are the
// factories' own cached meshes, so a coarse sphere is drawn in one batch with the spheres built
// that coarse in the first place.
template <class Make, class Error>
std::vector<Mesh::Lod> Coarser(int segments, Make make, Error error) {
  std::vector<Mesh::Lod> lods;
  for (int coarse : {12, 8, 6})
    if (coarse * 4 <= segments * 3) lods.push_back({make(coarse), error(coarse)});
  return lods;
}

// The error of a round surface of radius 1 with `segments` about its axis and `steps` per turn
// along its profile: the middle of a quad, which lies deeper than the middles of its edges.
float RoundError(int segments, int steps) {
  return 1.0f - std::cos(glm::pi<float>() / static_cast<float>(segments)) *
                    std::cos(glm::pi<float>() / static_cast<float>(steps));
}

int SphereRings(int segments) {
  return std::max(2, segments / 2);
}

int CapRows(int segments) {
  return std::max(2, segments / 4);
}

// Rings of a hemisphere-capped profile: the top cap from the pole to the equator at +offset,
// the bottom from the equator at -offset to the pole.
std::vector<ProfilePoint> CappedProfile(float radius, float offset, int segments) {
  const int quarter = CapRows(segments);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= quarter; ++i) {
    const float theta = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(quarter);
    const float r = i == 0 ? 0.0f : std::sin(theta), y = std::cos(theta);
    profile.push_back({radius * r, offset + radius * y, r, y});
  }
  // With no straight part the two equators coincide; a second copy would make flat triangles.
  for (int i = offset > 0.0f ? 0 : 1; i <= quarter; ++i) {
    const float theta =
        glm::half_pi<float>() * (1.0f + static_cast<float>(i) / static_cast<float>(quarter));
    const float r = i == quarter ? 0.0f : std::sin(theta), y = std::cos(theta);
    profile.push_back({radius * r, -offset + radius * y, r, y});
  }
  return profile;
}

}  // namespace

std::shared_ptr<const Mesh> Meshes::Box(glm::vec3 size) {
  return Cached({Kind::Box, size.x, size.y, size.z, 0}, [&] {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    // Each face: its normal and two in-face axes with cross(u, v) == normal.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
      const glm::vec3 n = f[0], u = f[1], v = f[2];
      const uint32_t first = b.Vertex(h * (n - u - v), n, {0, 0});
      b.Vertex(h * (n + u - v), n, {1, 0});
      b.Vertex(h * (n + u + v), n, {1, 1});
      b.Vertex(h * (n - u + v), n, {0, 1});
      b.indices.insert(b.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return b.Done();
  });
}

std::shared_ptr<const Mesh> Meshes::Sphere(float radius, int segments) {
  segments = Segments(segments);
  return Cached({Kind::Sphere, radius, 0, 0, segments}, [&] {
    Builder b;
    const int rings = SphereRings(segments);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
      const float theta = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
      const float r = (i == 0 || i == rings) ? 0.0f : std::sin(theta), y = std::cos(theta);
      profile.push_back({radius * r, radius * y, r, y});
    }
    Revolve(b, profile, segments);
    return b.Done(Coarser(
        segments, [&](int n) { return Sphere(radius, n); },
        [&](int n) { return radius * RoundError(n, 2 * SphereRings(n)); }));
  });
}

std::shared_ptr<const Mesh> Meshes::Capsule(float radius, float height, int segments) {
  segments = Segments(segments);
  return Cached({Kind::Capsule, radius, height, 0, segments}, [&] {
    Builder b;
    // Height is end to end, caps included, as the capsule colliders measure it.
    const float offset = std::max(0.0f, height * 0.5f - radius);
    Revolve(b, CappedProfile(radius, offset, segments), segments);
    return b.Done(Coarser(
        segments, [&](int n) { return Capsule(radius, height, n); },
        [&](int n) { return radius * RoundError(n, 4 * CapRows(n)); }));
  });
}

std::shared_ptr<const Mesh> Meshes::Cylinder(float radius, float height, int segments) {
  segments = Segments(segments);
  return Cached({Kind::Cylinder, radius, height, 0, segments}, [&] {
    Builder b;
    const float h = height * 0.5f;
    Revolve(b, {{0, h, 0, 1}, {radius, h, 0, 1}}, segments);
    Revolve(b, {{radius, h, 1, 0}, {radius, -h, 1, 0}}, segments);
    Revolve(b, {{radius, -h, 0, -1}, {0, -h, 0, -1}}, segments);
    return b.Done(Coarser(
        segments, [&](int n) { return Cylinder(radius, height, n); },
        [&](int n) { return radius * Sagitta(static_cast<float>(n)); }));
  });
}

std::shared_ptr<const Mesh> Meshes::Cone(float radius, float height, int segments) {
  segments = Segments(segments);
  return Cached({Kind::Cone, radius, height, 0, segments}, [&] {
    Builder b;
    const float h = height * 0.5f;
    const glm::vec2 n = glm::normalize(glm::vec2(height, radius));
    Revolve(b, {{0, h, n.x, n.y}, {radius, -h, n.x, n.y}}, segments);
    Revolve(b, {{radius, -h, 0, -1}, {0, -h, 0, -1}}, segments);
    return b.Done(Coarser(
        segments, [&](int n) { return Cone(radius, height, n); },
        [&](int n) { return radius * Sagitta(static_cast<float>(n)); }));
  });
}

std::shared_ptr<const Mesh> Meshes::Plane(glm::vec2 size) {
  return Cached({Kind::Plane, size.x, size.y, 0, 0}, [&] {
    Builder b;
    const float x = size.x * 0.5f, z = size.y * 0.5f;
    const glm::vec3 up{0, 1, 0};
    b.Vertex({-x, 0, -z}, up, {0, 0});
    b.Vertex({-x, 0, z}, up, {0, 1});
    b.Vertex({x, 0, z}, up, {1, 1});
    b.Vertex({x, 0, -z}, up, {1, 0});
    b.indices = {0, 1, 2, 0, 2, 3};
    return b.Done();
  });
}

std::shared_ptr<const Mesh> Meshes::Terrain(int cellsX, int cellsZ, float cellSize,
                                            std::function<float(float x, float z)> height) {
  cellsX = std::max(1, cellsX);
  cellsZ = std::max(1, cellsZ);
  if (!height) height = [](float, float) { return 0.0f; };
  Builder b;
  const float x0 = -0.5f * static_cast<float>(cellsX) * cellSize;
  const float z0 = -0.5f * static_cast<float>(cellsZ) * cellSize;
  const float e = cellSize * 0.5f;
  for (int iz = 0; iz <= cellsZ; ++iz) {
    for (int ix = 0; ix <= cellsX; ++ix) {
      const float x = x0 + static_cast<float>(ix) * cellSize;
      const float z = z0 + static_cast<float>(iz) * cellSize;
      // Central differences of the height field, so normals follow the surface the function
      // describes rather than the facets of this grid.
      const float dx = (height(x + e, z) - height(x - e, z)) / (2.0f * e);
      const float dz = (height(x, z + e) - height(x, z - e)) / (2.0f * e);
      b.Vertex({x, height(x, z), z}, glm::normalize(glm::vec3(-dx, 1.0f, -dz)),
               {static_cast<float>(ix) / static_cast<float>(cellsX),
                static_cast<float>(iz) / static_cast<float>(cellsZ)});
    }
  }
  const uint32_t stride = static_cast<uint32_t>(cellsX + 1);
  for (uint32_t iz = 0; iz < static_cast<uint32_t>(cellsZ); ++iz) {
    for (uint32_t ix = 0; ix < static_cast<uint32_t>(cellsX); ++ix) {
      const uint32_t p00 = iz * stride + ix, p10 = p00 + 1;
      const uint32_t p01 = p00 + stride, p11 = p01 + 1;
      b.indices.insert(b.indices.end(), {p00, p01, p11, p00, p11, p10});
    }
  }
  // The renderer draws it patch by patch: only those in view, the far ones coarser.
  auto patches = std::make_shared<const MeshPatches>(cellsX, cellsZ, cellSize, b.positions);
  return b.Done({}, std::move(patches));
}

void Meshes::TrimCache() {
  // A coarse level is held by the finer meshes above it as well: it goes in a later round,
  // once they have.
  while (std::erase_if(Cache(), [](const auto& entry) { return entry.second.use_count() == 1; }) >
         0) {
  }
}

}  // namespace eng
