// Draws the world and the UI with OpenGL (ES 3.0 feature set) straight into the window's back
// buffer and shows it; a frame is copied aside for screenshots only while captures want one.
// Meshes are drawn instanced, one call per mesh and material, to stay far under 200 calls.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Engine.h"
#include "platform/capture/FrameSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ResolutionGovernor.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlShadowMap.h"
#include "platform/render/gl/GlyphAtlas.h"
#include "platform/render/gl/UiBatcher.h"

namespace eng {

class Camera;
class Window;

// The parts of a frame, as bits of GlRenderer::skipPasses.
enum RenderPass : unsigned {
  kPassSky = 1u << 0,
  kPassOpaque = 1u << 1,
  kPassTransparent = 1u << 2,
  kPassParticles = 1u << 3,
  kPassWorldUi = 1u << 4,   // bars over enemies, drawn into the scene's depth
  kPassScreenUi = 1u << 5,  // the screen's UI at full size
  kPassStretch = 1u << 6,   // the scaled scene stretched onto the window's target
  kPassShadow = 1u << 7,    // the sun's shadow map (quality 2); meshes are then lit per vertex
};

class GlRenderer final : public EngineModule, public FrameSource {
 public:
  static constexpr const char* kDefaultFont = FontFaces::kBodyFont;

  // Needs the window's GL context current. Null, with `error` set, when the shaders do not
  // build or the font is missing: the game cannot show anything without them.
  static std::unique_ptr<GlRenderer> Create(Window& window, const std::string& fontPath,
                                            std::string& error);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Hooks phase Render: one RenderFrame per engine frame. Registers as the capture source.
  void Attach(Engine& engine) override;
  // In the background the renderer lets go of the GPU and of the window's context; coming
  // back it makes a new context and rebuilds. Low memory frees meshes no longer drawn.
  void OnAppEvent(AppEvent event) override;

  // Drops every GL object (while the context is still current) and draws nothing until
  // RestoreGpu; what they were made from (meshes, glyph pixels, shader sources) stays here.
  void ReleaseGpu();
  // Builds them again in the window's current context; false, with `error` set, when the
  // shaders do not build there.
  bool RestoreGpu(std::string& error);
  bool gpuReady() const { return gpuReady_; }

  // Draws the scene and UI as they are now, then presents (when `present` is set).
  void RenderFrame();
  // Only clears and presents, through the same path as a frame: the floor the benchmarks
  // compare a frame against.
  void ClearAndPresent();
  // Waits until the driver has done everything asked of it so far. For benchmarks only: a timed
  // frame that ends with it pays for all of its own work, however the driver queues a present.
  void Finish();

  const RenderStats& stats() const { return stats_; }
  // Lowers the 3D scene's resolution while frames run over budget, and draws it whole where that
  // measures cheaper than scaled (on by default).
  ResolutionGovernor& governor() { return governor_; }
  // The share of the window's width and height the 3D scene is drawn at, at most, by quality.
  static float SceneScaleFor(int quality);
  bool ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height) override;

  bool present = true;
  // In (0, 1]: the 3D scene's ceiling in place of the quality level's (0), so one build can be
  // measured at the full size and scaled; the governor still lowers it unless switched off.
  float sceneScaleOverride = 0.0f;
  // RenderPass bits left out of every frame: benchmarks switch passes off one at a time to
  // measure what each costs. 0 in the game.
  unsigned skipPasses = 0;
  // Far and small meshes drawn coarser (MeshLod); off only to measure what that saves.
  bool levelsOfDetail = true;
  // The screen UI's plain triangles drawn ahead of atlas ones they do not overlap (UiRunOrder);
  // off only to measure what that saves and to check it keeps the picture.
  bool hoistPlainUi = true;

 private:
  struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec3 normal[3];  // columns of the normal matrix
  };
  struct Group {
    std::shared_ptr<const Mesh> mesh;
    MaterialKind material;
    bool transparent;
    bool castShadows;
    bool ground;  // drawn after the other opaque groups (MeshRenderer::ground)
    std::vector<Instance> instances;
    std::vector<float> distances;  // of each instance's centre from the camera, metres
    float nearest = 0.0f;          // the least of them
    // A mesh with patches drawn once (the terrain) is drawn through
    // patchIndices_[patchFirst, + patchCount): its patches in view, each at its level.
    bool patched = false;
    size_t patchFirst = 0, patchCount = 0;
  };

  explicit GlRenderer(Window& window) : window_(window) {}
  bool Init(const std::string& fontPath, std::string& error);
  bool CreateGpu(std::string& error);
  // The copy of the window's frame screenshots read, made to the window's size.
  void EnsureKeptTarget();
  // The size this frame's 3D scene is drawn at (the governor's scale of the window's target),
  // with the scene target made to match; the window's own size when not scaled.
  glm::ivec2 SceneSize();
  // This frame's visible meshes into groups, each at its level of detail for a scene target
  // `sceneHeight` pixels high.
  void CollectMeshes(const Camera& camera, const glm::mat4& viewProjection, int sceneHeight);
  // The opaque or the transparent groups, lit, through the camera's `viewProjection`.
  void DrawGroups(const Camera& camera, const glm::mat4& viewProjection, bool transparent);
  void SetMeshUniforms(const Camera& camera, const glm::mat4& viewProjection);
  // Uploads the instances of the opaque or transparent groups and draws them with the bound
  // program; `mode` is its uMode location, or -1 for the depth-only program.
  void UploadAndDraw(bool transparent, int mode, bool castersOnly);
  // The index lists of this frame's patched groups (Group::patched): their patches in view
  // of `viewProjection`, each at its level of detail seen from `eye`.
  void CollectPatches(const glm::mat4& viewProjection, const glm::vec3& eye, float focalPx);
  // High quality: the sun's shadow map for this frame's opaque meshes. False when it is off.
  bool DrawShadowMap(const Camera& camera);
  // The opaque casters of this frame's groups that cast into the map (GlShadowMap::Casts),
  // depth only, through the light's view.
  void DrawCasters();
  // A vertical gradient from the zenith down to the horizon colour behind the world, drawn
  // after the opaque meshes at the far plane.
  void DrawSky(const Camera& camera, const glm::mat4& viewProjection);
  void DrawParticles(const Camera& camera, const glm::mat4& viewProjection);
  // `round`: particles' soft discs; `plain`: vertex colour only, no texture lookup.
  void DrawQuads(const std::vector<UiVertex>& vertices, const glm::mat4& transform, bool round,
                 bool plain = false);
  // A UI vertex list, one call per run, each run with the program it takes.
  void DrawUi(const std::vector<UiVertex>& vertices, const std::vector<UiRun>& runs,
              const glm::mat4& transform);
  // Binds one of the quad programs with its transform (and the atlas, for the atlas's).
  void UseQuadProgram(const GlProgram& program, const glm::mat4& transform);
  // Fills the quad buffer with `vertices`, the quad vertex array bound.
  void UploadQuads(const std::vector<UiVertex>& vertices);
  // The scaled scene's texture stretched over the window's back buffer.
  void DrawStretch();
  void PressedButtons();
  bool Drawn(RenderPass pass) const { return (skipPasses & pass) == 0; }
  // Copies the back buffer aside when a capture may read it, then shows it.
  void Present();

  Window& window_;
  GlProgram meshProgram_, quadProgram_, shadowProgram_;  // meshes lit per vertex (low, medium)
  GlProgram plainQuadProgram_, roundQuadProgram_;        // quads of plain colour, soft discs
  GlProgram shadowedMeshProgram_;  // lit per pixel with the sun's shadow map (high quality)
  GlShadowMap shadow_;
  bool shadowsOn_ = false;  // this frame's lit meshes sample the shadow map
  glm::mat4 lightViewProjection_{1.0f};
  uint64_t shadowFrame_ = 0;  // frames_ when the map was last drawn; 0 = not valid
  std::vector<UiVertex> sky_;
  GlMeshCache meshes_;
  std::unique_ptr<GlyphAtlas> atlas_;
  std::unique_ptr<UiBatcher> ui_;
  glm::ivec2 windowSize_{1};        // this frame's back buffer, pixels
  unsigned fbo_ = 0, colorRb_ = 0;  // the kept copy of the last frame
  glm::ivec2 keptSize_{0};
  unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepthRb_ = 0;  // the scaled 3D scene
  GlProgram stretchProgram_;                                   // draws it onto the window
  std::vector<UiVertex> stretch_;                              // the quad doing so
  glm::ivec2 sceneSize_{0};
  ResolutionGovernor governor_;
  bool hasFrame_ = false;
  unsigned instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;  // bytes
  struct CasterRun {
    size_t group, first, count;  // groups_ index; its casters' range in casterModels_
  };
  unsigned casterVbo_ = 0;
  size_t casterCapacity_ = 0;  // bytes
  std::vector<glm::mat4> casterModels_;
  std::vector<CasterRun> casterRuns_;
  unsigned quadVao_ = 0, quadVbo_ = 0;
  size_t quadCapacity_ = 0;             // bytes
  std::vector<int> patchLevels_;        // one patched mesh's, reused
  std::vector<uint32_t> patchIndices_;  // this frame's, of every patched group
  bool patchesUploaded_ = false;        // ... are in patchIbo_
  unsigned patchIbo_ = 0;
  size_t patchIndexCapacity_ = 0;  // bytes

  std::vector<Group> groups_;                        // reused across frames
  std::unordered_map<uint64_t, size_t> groupIndex_;  // (mesh id, material, blend) to group
  std::vector<Instance> upload_;
  std::vector<size_t> order_;                           // groups in drawing order
  std::vector<std::pair<float, uint32_t>> byDistance_;  // one group's instances, nearest first
  std::vector<UiVertex> particleVertices_;
  std::vector<GameObject*> pressed_;
  RenderStats stats_;
  uint64_t frames_ = 0;
  bool gpuReady_ = false;
};

}  // namespace eng
