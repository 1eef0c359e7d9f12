#include "platform/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Quality.h"
#include "platform/Time.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/input/Screen.h"
#include "platform/input/sdl/SdlInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshLod.h"
#include "platform/render/MeshPatches.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/window/Window.h"

namespace eng {
namespace {

constexpr GLuint kInstanceFirstAttribute = 2;
constexpr int kSweepEveryFrames = 600;
// The share of the window's width and height the 3D scene is drawn at, by quality level: the
// fill is what a phone's GPU (and a software rasteriser) runs short of, and a phone's screen
// has pixels to spare. The UI is always drawn at the full size.
constexpr float kSceneScale[Quality::kLevels] = {0.6f, 0.75f, 0.85f};

uint64_t GroupKey(uint64_t meshId, MaterialKind material, bool transparent, bool casts,
                  bool ground) {
  return (meshId << 5) | (ground ? 16u : 0u) | (casts ? 8u : 0u) |
         (static_cast<uint64_t>(material) << 1) | (transparent ? 1u : 0u);
}

// The six planes of a view-projection matrix (Gribb and Hartmann), normalised so a sphere
// test is a dot product against its radius.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
  }
  bool Outside(const glm::vec3& c, float r) const {
    for (const auto& p : planes)
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return true;
    return false;
  }
};

// The largest of a model matrix's scales along its axes: a bounding sphere's radius grows by it.
float LargestScale(const glm::mat4& m) {
  return std::max(
      {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// Fills the bound `target` buffer with `bytes` of `data`, growing `capacity` (bytes) as needed.
// The old storage is orphaned each time, so the driver need not wait for the last draws from it.
void Stream(GLenum target, size_t& capacity, const void* data, size_t bytes) {
  if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
  glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

bool IsSelfOrAncestor(const GameObject& ancestor, const GameObject* o) {
  for (; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(Window& window, const std::string& fontPath,
                                               std::string& error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer(window));
  if (!r->Init(fontPath, error)) return nullptr;
  return r;
}

bool GlRenderer::Init(const std::string& fontPath, std::string& error) {
  atlas_ = GlyphAtlas::Open(fontPath, error, FontFaces::kTitleFont, FontFaces::kIconFont,
                            FontFaces::kFallbackFont);
  if (!atlas_) return false;
  ui_ = std::make_unique<UiBatcher>(*atlas_);
  groups_.reserve(64);
  upload_.reserve(1024);
  order_.reserve(64);
  byDistance_.reserve(1024);
  particleVertices_.reserve(6 * 1024);
  return CreateGpu(error);
}

bool GlRenderer::CreateGpu(std::string& error) {
  const std::string vertexLit = "#define VERTEX_LIT\n", shadows = "#define SHADOWS\n";
  const std::string quad = glsl::kQuadFragment;
  if (!meshProgram_.Build((vertexLit + glsl::kMeshVertex).c_str(),
                          (vertexLit + glsl::kMeshFragment).c_str(), window_.gles(), error) ||
      !quadProgram_.Build(glsl::kQuadVertex, ("#define ATLAS\n" + quad).c_str(), window_.gles(),
                          error) ||
      !plainQuadProgram_.Build(glsl::kQuadVertex, quad.c_str(), window_.gles(), error) ||
      !roundQuadProgram_.Build(glsl::kQuadVertex, ("#define ROUND\n" + quad).c_str(),
                               window_.gles(), error) ||
      !stretchProgram_.Build(glsl::kQuadVertex, glsl::kStretchFragment, window_.gles(), error) ||
      !shadowProgram_.Build(glsl::kShadowVertex, glsl::kShadowFragment, window_.gles(), error) ||
      !shadowedMeshProgram_.Build((shadows + glsl::kMeshVertex).c_str(),
                                  (shadows + glsl::kMeshFragment).c_str(), window_.gles(), error))
    return false;
  atlas_->RestoreTexture();
  glGenBuffers(1, &instanceVbo_);
  glGenBuffers(1, &casterVbo_);
  glGenBuffers(1, &patchIbo_);
  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVbo_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  gpuReady_ = true;
  return true;
}

GlRenderer::~GlRenderer() {
  ScreenCapture::SetSource(nullptr);
  ReleaseGpu();
}

void GlRenderer::ReleaseGpu() {
  if (!gpuReady_) return;
  // Without a context the objects are already gone with it, and GL must not be called.
  if (window_.hasContext()) {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneColor_) glDeleteTextures(1, &sceneColor_);
    if (sceneDepthRb_) glDeleteRenderbuffers(1, &sceneDepthRb_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &casterVbo_);
    glDeleteBuffers(1, &patchIbo_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteVertexArrays(1, &quadVao_);
    meshes_.Clear();
    meshProgram_.Release();
    quadProgram_.Release();
    plainQuadProgram_.Release();
    roundQuadProgram_.Release();
    stretchProgram_.Release();
    shadowProgram_.Release();
    shadowedMeshProgram_.Release();
    shadow_.Release();
    atlas_->ReleaseTexture();
  }
  fbo_ = colorRb_ = 0;
  sceneFbo_ = sceneColor_ = sceneDepthRb_ = 0;
  sceneSize_ = glm::ivec2(0);
  instanceVbo_ = casterVbo_ = quadVbo_ = quadVao_ = patchIbo_ = 0;
  instanceCapacity_ = casterCapacity_ = quadCapacity_ = patchIndexCapacity_ = 0;
  patchesUploaded_ = false;
  keptSize_ = glm::ivec2(0);
  shadowFrame_ = 0;  // the map is drawn again before it is sampled
  hasFrame_ = false;
  gpuReady_ = false;
}

bool GlRenderer::RestoreGpu(std::string& error) {
  if (gpuReady_) return true;
  return CreateGpu(error);
}

void GlRenderer::OnAppEvent(AppEvent event) {
  switch (event) {
    case AppEvent::DidEnterBackground:
      ReleaseGpu();
      window_.ReleaseContext();
      break;
    case AppEvent::WillEnterForeground: {
      std::string error;
      if (!window_.RestoreContext(error) || !RestoreGpu(error))
        Log::Error("GlRenderer: cannot draw again after the background: " + error);
      break;
    }
    case AppEvent::LowMemory:
      meshes_.Sweep();
      break;
    default:
      break;
  }
}

void GlRenderer::Attach(Engine& engine) {
  ScreenCapture::SetSource(this);
  engine.AddPhaseHook(Phase::Render, [this](float) {
    if (gpuReady_) RenderFrame();
  });
}

namespace {

// Makes (or resizes) a frame buffer with a colour render buffer of `size`.
void MakeTarget(unsigned& fbo, unsigned& color, glm::ivec2 size) {
  if (!fbo) {
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
}

}  // namespace

void GlRenderer::EnsureKeptTarget() {
  if (fbo_ && windowSize_ == keptSize_) return;
  keptSize_ = windowSize_;
  hasFrame_ = false;
  MakeTarget(fbo_, colorRb_, keptSize_);
}

float GlRenderer::SceneScaleFor(int quality) {
  return kSceneScale[std::clamp(quality, 0, Quality::kLevels - 1)];
}

glm::ivec2 GlRenderer::SceneSize() {
  governor_.SetCeiling(sceneScaleOverride > 0.0f ? std::min(sceneScaleOverride, 1.0f)
                                                 : SceneScaleFor(Quality::GetQualityLevel()));
  const float scale = governor_.Update(Time::unscaledDeltaTime());
  stats_.sceneScale = scale;
  const glm::ivec2 size =
      glm::max(glm::ivec2(glm::round(glm::vec2(windowSize_) * scale)), glm::ivec2(1));
  // Within a few pixels of the whole size the extra pass costs more than it saves.
  if (size.x >= windowSize_.x - 2 && size.y >= windowSize_.y - 2) return windowSize_;
  if (!sceneFbo_ || size != sceneSize_) {
    sceneSize_ = size;
    // The colour is a texture, stretched onto the window by a quad (DrawStretch).
    if (!sceneFbo_) {
      glGenFramebuffers(1, &sceneFbo_);
      glGenTextures(1, &sceneColor_);
      glGenRenderbuffers(1, &sceneDepthRb_);
    }
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepthRb_);
  }
  return size;
}

void GlRenderer::ClearAndPresent() {
  stats_ = {};
  windowSize_ = glm::max(window_.drawableSize(), glm::ivec2(1));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowSize_.x, windowSize_.y);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Present();
}

void GlRenderer::Finish() {
  glFinish();
}

void GlRenderer::RenderFrame() {
  const auto start = std::chrono::steady_clock::now();
  stats_ = {};
  windowSize_ = glm::max(window_.drawableSize(), glm::ivec2(1));
  // The world goes straight into the window's back buffer, or, scaled, into the smaller scene
  // target that is then stretched onto it; the screen UI is drawn over it sharp at full size.
  const glm::ivec2 scene = SceneSize();
  const bool scaled = scene != windowSize_;
  const unsigned sceneTarget = scaled ? sceneFbo_ : 0;
  Camera* camera = Camera::main();
  glm::mat4 viewProjection(1.0f);
  if (camera) {
    const float aspect = static_cast<float>(windowSize_.x) / static_cast<float>(windowSize_.y);
    viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    CollectMeshes(*camera, viewProjection, scene.y);
    // Before the scene's target is touched: each change of target makes a software rasteriser
    // finish the pass before, so the map goes first and the scene is one pass from its clear.
    shadowsOn_ = Drawn(kPassShadow) && DrawShadowMap(*camera);
    stats_.pixelLighting = shadowsOn_;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget);
  glViewport(0, 0, scene.x, scene.y);
  const glm::vec4 clear = camera ? camera->clearColor : glm::vec4(0, 0, 0, 1);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (camera) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind counter-clockwise about their outward normals in our +Z-forward world; the
    // view's handedness flip shows them clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    if (Drawn(kPassOpaque)) DrawGroups(*camera, viewProjection, false);
    // The sky after the opaque meshes, at the far plane: only the pixels they left bare shade.
    if (Quality::GetQualityLevel() > 0 && Drawn(kPassSky)) DrawSky(*camera, viewProjection);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (Drawn(kPassTransparent)) DrawGroups(*camera, viewProjection, true);
    glDisable(GL_CULL_FACE);
    if (Drawn(kPassParticles)) DrawParticles(*camera, viewProjection);
  }

  PressedButtons();
  ui_->hoistPlain = hoistPlainUi;
  ui_->Build(pressed_, camera);
  stats_.uiQuads = ui_->quads();
  stats_.uiAtlasPixels = std::llround(ui_->atlasPixels());
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  // World-space UI (bars over enemies) is hidden by what stands in front of it: it needs the
  // scene's depth, so it is drawn into the scene target.
  if (camera && !ui_->worldVertices().empty() && Drawn(kPassWorldUi)) {
    glEnable(GL_DEPTH_TEST);
    DrawQuads(ui_->worldVertices(), viewProjection, false);
  }
  glDisable(GL_DEPTH_TEST);
  if (scaled) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowSize_.x, windowSize_.y);
    if (Drawn(kPassStretch)) DrawStretch();
  }
  // Screen UI is laid out in Screen pixels; mapping those onto the whole target keeps it right
  // even while a resize is on its way to Screen.
  const glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(Screen::width()),
                                     static_cast<float>(Screen::height()), 0.0f, -1.0f, 1.0f);
  if (Drawn(kPassScreenUi)) DrawUi(ui_->screenVertices(), ui_->screenRuns(), ortho);
  glDepthMask(GL_TRUE);

  Present();
  // What this frame cost to draw and show, for the governor's probe of whether the scaled
  // scene is any cheaper here than the whole one.
  governor_.ReportRenderCost(
      std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count());
  if (++frames_ % kSweepEveryFrames == 0) meshes_.Sweep();
}

bool GlRenderer::DrawShadowMap(const Camera& camera) {
  const Light* light = Light::main();
  if (Quality::GetQualityLevel() < 2 || !light || light->intensity <= 0.0f) {
    shadowFrame_ = 0;
    return false;
  }
  // The map is drawn every other frame (30 times a second at 60): a caster's shadow trails it
  // by one frame at most, and a software rasteriser saves the half of its cost.
  if (shadowFrame_ != 0 && frames_ - shadowFrame_ < 2 && shadow_.texture()) return true;
  shadowFrame_ = frames_;
  // Centred a little ahead of the camera, where the player looks.
  const glm::vec3 eye = camera.transform().position();
  glm::vec3 ahead = camera.transform().forward();
  ahead.y = 0.0f;
  const glm::vec3 focus =
      eye + (glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0.0f)) *
                (GlShadowMap::kHalfExtent * 0.5f);
  lightViewProjection_ = GlShadowMap::LightViewProjection(light->transform().forward(),
                                                          glm::vec3(focus.x, 0.0f, focus.z));
  if (!shadow_.Begin()) return false;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // Back faces into the map: the lit front faces then do not shadow themselves.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_FRONT);
  DrawCasters();
  glCullFace(GL_BACK);
  return true;
}

void GlRenderer::DrawCasters() {
  // Only the model matrices: the depth-only program reads nothing else of an instance.
  casterModels_.clear();
  casterRuns_.clear();
  for (size_t i = 0; i < groups_.size(); ++i) {
    const Group& g = groups_[i];
    if (g.transparent || !g.castShadows || g.instances.empty()) continue;
    const size_t first = casterModels_.size();
    for (const Instance& instance : g.instances) {
      const glm::mat4& m = instance.model;
      if (GlShadowMap::Casts(lightViewProjection_, glm::vec3(m[3]),
                             g.mesh->boundingRadius() * LargestScale(m)))
        casterModels_.push_back(m);
    }
    if (casterModels_.size() > first)
      casterRuns_.push_back({i, first, casterModels_.size() - first});
  }
  stats_.shadowCasters = static_cast<int>(casterModels_.size());
  if (casterModels_.empty()) return;
  glUseProgram(shadowProgram_.id());
  glUniformMatrix4fv(shadowProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(lightViewProjection_));
  glBindBuffer(GL_ARRAY_BUFFER, casterVbo_);
  const size_t bytes = casterModels_.size() * sizeof(glm::mat4);
  casterCapacity_ = std::max(bytes, casterCapacity_);
  // Orphaned each time so the driver need not wait for the last map's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(casterCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), casterModels_.data());
  for (const CasterRun& run : casterRuns_) {
    const GlMeshCache::Entry& e = meshes_.Get(groups_[run.group].mesh);
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, casterVbo_);
    for (GLuint c = 0; c < 4; ++c) {
      const GLuint loc = kInstanceFirstAttribute + c;
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(
          loc, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
          reinterpret_cast<const void*>(run.first * sizeof(glm::mat4) + c * sizeof(glm::vec4)));
      glVertexAttribDivisor(loc, 1);
    }
    // The lit draws' colour and normal columns are not read here; left on, they would point
    // past the end of what this pass uploaded.
    for (GLuint loc = kInstanceFirstAttribute + 4; loc <= kInstanceFirstAttribute + 7; ++loc)
      glDisableVertexAttribArray(loc);
    const auto count = static_cast<GLsizei>(run.count);
    glDrawElementsInstanced(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int64_t>(e.indexCount / 3) * count;
  }
  glBindVertexArray(0);
}

void GlRenderer::DrawSky(const Camera& camera, const glm::mat4& viewProjection) {
  // Where the horizon crosses the screen: a point far along the flattened view direction.
  glm::vec3 ahead = camera.transform().forward();
  ahead.y = 0.0f;
  ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
  const glm::vec4 clip =
      viewProjection * glm::vec4(camera.transform().position() + ahead * 1000.0f, 1);
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float horizon = clip.w > 0 ? (0.5f - 0.5f * clip.y / clip.w) * h : h;
  horizon = std::clamp(horizon, 0.0f, h);
  const glm::vec4 haze = camera.clearColor;
  const glm::vec4 zenith(haze.r * 0.55f, haze.g * 0.68f, std::min(1.0f, haze.b * 1.05f), 1.0f);
  const glm::vec2 white = atlas_->whiteUv();
  // At the far plane (z -1 through the ortho below is depth 1, the cleared depth), so the
  // depth test leaves out every pixel a mesh already covers.
  auto band = [&](float top, float bottom, glm::vec4 a, glm::vec4 b) {
    if (bottom <= top) return;
    const UiVertex tl{{0, top, -1}, white, a}, tr{{w, top, -1}, white, a};
    const UiVertex bl{{0, bottom, -1}, white, b}, br{{w, bottom, -1}, white, b};
    sky_.insert(sky_.end(), {tl, tr, br, tl, br, bl});
  };
  // Only above the horizon: below it the clear colour is the haze already.
  sky_.clear();
  band(0, horizon, zenith, glm::vec4(glm::vec3(haze), 1));
  if (sky_.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  DrawQuads(sky_, glm::ortho(0.0f, w, h, 0.0f, -1.0f, 1.0f), false, true);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void GlRenderer::PressedButtons() {
  pressed_.clear();
  const EventSystem* events = EventSystem::Current();
  if (!events) return;
  for (const SdlInput::HeldFinger& f : SdlInput::HeldFingers()) {
    GameObject* down = events->Raycast(f.pressPosition);
    GameObject* button = down;
    while (button && !button->GetComponent<Button>()) button = button->parent();
    // A press that slid off its button shows it released, as the click would not fire there.
    if (button && IsSelfOrAncestor(*button, events->Raycast(f.position)))
      pressed_.push_back(button);
  }
}

void GlRenderer::CollectMeshes(const Camera& camera, const glm::mat4& viewProjection,
                               int sceneHeight) {
  for (Group& g : groups_) {
    g.instances.clear();
    g.distances.clear();
  }
  const Frustum frustum(viewProjection);
  const glm::vec3 eye = camera.transform().position();
  const int quality = Quality::GetQualityLevel();
  const float focalPx =
      camera.ProjectionMatrix(1.0f)[1][1] * 0.5f * static_cast<float>(sceneHeight);
  for (const Ref<MeshRenderer>& ref : MeshRenderer::Enabled()) {
    const MeshRenderer* r = ref.Get();
    if (!r || !r->mesh || !r->isActiveAndEnabled()) continue;
    glm::vec4 color = r->DrawnColor();
    color.a *= std::clamp(r->fade, 0.0f, 1.0f);
    if (color.a <= 0.0f) continue;
    const GameObject& o = r->gameObject();
    const glm::mat4 model = o.transform().localToWorld();
    const glm::vec3 centre(model[3]);
    const float distance = glm::length(centre - eye);
    if (distance > camera.CullDistance(o.layer())) {
      ++stats_.culled;
      continue;
    }
    const float scale = LargestScale(model);
    if (frustum.Outside(centre, r->mesh->boundingRadius() * scale)) {
      ++stats_.culled;
      continue;
    }
    // Far and small, a mesh is drawn coarser, and not at all below about a pixel: triangles of
    // a few pixels each cost the driver's vertex work and binning for next to nothing on screen.
    const int level =
        levelsOfDetail ? MeshLod::Level(*r->mesh, scale, distance, focalPx, quality) : 0;
    if (level == MeshLod::kHidden) {
      ++stats_.culled;
      continue;
    }
    if (level > 0) ++stats_.coarser;
    const std::shared_ptr<const Mesh>& mesh = MeshLod::At(r->mesh, level);
    const bool transparent = color.a < 1.0f;
    const uint64_t key = GroupKey(mesh->id(), r->material, transparent, r->castShadows, r->ground);
    auto [it, added] = groupIndex_.try_emplace(key, groups_.size());
    if (added)
      groups_.push_back({mesh, r->material, transparent, r->castShadows, r->ground, {}, {}, 0});
    Group& g = groups_[it->second];
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    g.instances.push_back({model, color, {normal[0], normal[1], normal[2]}});
    g.nearest = g.distances.empty() ? distance : std::min(g.nearest, distance);
    g.distances.push_back(distance);
    ++stats_.meshRenderers;
  }
  // Groups whose mesh nobody draws any more are dropped so the mesh can be freed.
  if (frames_ % kSweepEveryFrames == 0) {
    std::erase_if(groups_, [](const Group& g) { return g.instances.empty(); });
    groupIndex_.clear();
    for (size_t i = 0; i < groups_.size(); ++i)
      groupIndex_[GroupKey(groups_[i].mesh->id(), groups_[i].material, groups_[i].transparent,
                           groups_[i].castShadows, groups_[i].ground)] = i;
  }
  CollectPatches(viewProjection, eye, focalPx);
}

void GlRenderer::CollectPatches(const glm::mat4& viewProjection, const glm::vec3& eye,
                                float focalPx) {
  // Most of a big ground lies behind or beside the camera, and its far side covers few pixels
  // with many triangles: the driver would transform, set up and bin them all.
  const Frustum frustum(viewProjection);
  const int quality = Quality::GetQualityLevel();
  patchIndices_.clear();
  patchesUploaded_ = false;
  for (Group& g : groups_) {
    const MeshPatches* patches = g.mesh->patches().get();
    g.patched = patches && g.instances.size() == 1;
    if (!g.patched) continue;
    const glm::mat4& model = g.instances[0].model;
    const float scale = LargestScale(model);
    patchLevels_.clear();
    for (const MeshPatches::Patch& p : patches->patches()) {
      const glm::vec3 centre(model * glm::vec4(p.centre, 1.0f));
      const float radius = p.radius * scale;
      if (frustum.Outside(centre, radius)) {
        patchLevels_.push_back(MeshPatches::kHidden);
        continue;
      }
      patchLevels_.push_back(
          levelsOfDetail ? MeshLod::Coarsest(p.error.data(), MeshPatches::kLevels, scale, radius,
                                             glm::length(centre - eye), focalPx, quality)
                         : 0);
    }
    g.patchFirst = patchIndices_.size();
    patches->AppendIndices(patchLevels_, patchIndices_);
    g.patchCount = patchIndices_.size() - g.patchFirst;
  }
}

void GlRenderer::DrawGroups(const Camera& camera, const glm::mat4& viewProjection,
                            bool transparent) {
  SetMeshUniforms(camera, viewProjection);
  UploadAndDraw(transparent, (shadowsOn_ ? shadowedMeshProgram_ : meshProgram_).Uniform("uMode"),
                false);
}

void GlRenderer::SetMeshUniforms(const Camera& camera, const glm::mat4& viewProjection) {
  const GlProgram& program = shadowsOn_ ? shadowedMeshProgram_ : meshProgram_;
  glUseProgram(program.id());
  glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  const glm::vec3 eye = camera.transform().position();
  glUniform3fv(program.Uniform("uCameraPosition"), 1, glm::value_ptr(eye));
  const glm::vec3 forward = glm::normalize(camera.transform().forward());
  glUniform3fv(program.Uniform("uCameraForward"), 1, glm::value_ptr(forward));
  const Light* light = Light::main();
  const glm::vec3 direction =
      light ? glm::normalize(light->transform().forward()) : glm::vec3(0, -1, 0);
  const glm::vec3 lightColor = light ? light->color * light->intensity : glm::vec3(0.0f);
  glUniform3fv(program.Uniform("uLightDirection"), 1, glm::value_ptr(direction));
  glUniform3fv(program.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
  glUniform3fv(program.Uniform("uAmbient"), 1, glm::value_ptr(RenderSettings::ambientColor));
  glUniform3f(program.Uniform("uFog"), RenderSettings::fogStart, RenderSettings::fogEnd,
              RenderSettings::fogEnabled ? 1.0f : 0.0f);
  glUniform3fv(program.Uniform("uFogColor"), 1, glm::value_ptr(RenderSettings::fogColor));
  if (!shadowsOn_) return;
  glUniform1i(program.Uniform("uShadowMap"), 1);
  glUniformMatrix4fv(program.Uniform("uLightViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(lightViewProjection_));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_.texture());
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::UploadAndDraw(bool transparent, int mode, bool castersOnly) {
  auto wanted = [&](const Group& g) {
    return g.transparent == transparent && (!castersOnly || g.castShadows);
  };
  order_.clear();
  for (size_t i = 0; i < groups_.size(); ++i)
    if (wanted(groups_[i]) && !groups_[i].instances.empty()) order_.push_back(i);
  // Opaque surfaces nearest first: what stands in front hides what lies behind before it is
  // shaded, and filling pixels is what a phone (or a software rasteriser) runs short of. The
  // ground goes last: what stands on it covers much of it, and it covers little of them.
  const bool frontToBack = !transparent && !castersOnly;
  if (frontToBack)
    std::sort(order_.begin(), order_.end(), [this](size_t a, size_t b) {
      const Group &ga = groups_[a], &gb = groups_[b];
      return ga.ground != gb.ground ? gb.ground : ga.nearest < gb.nearest;
    });
  upload_.clear();
  for (size_t i : order_) {
    const Group& g = groups_[i];
    if (!frontToBack || g.instances.size() < 2) {
      upload_.insert(upload_.end(), g.instances.begin(), g.instances.end());
      continue;
    }
    byDistance_.clear();
    for (uint32_t k = 0; k < g.instances.size(); ++k) byDistance_.emplace_back(g.distances[k], k);
    std::sort(byDistance_.begin(), byDistance_.end());
    for (const auto& [d, k] : byDistance_) upload_.push_back(g.instances[k]);
  }
  if (upload_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  Stream(GL_ARRAY_BUFFER, instanceCapacity_, upload_.data(), upload_.size() * sizeof(Instance));

  size_t first = 0;
  for (size_t i : order_) {
    const Group& g = groups_[i];
    const GlMeshCache::Entry& e = meshes_.Get(g.mesh);
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = sizeof(Instance);
    auto at = [&](size_t offset) {
      return reinterpret_cast<const void*>(first * sizeof(Instance) + offset);
    };
    for (GLuint c = 0; c < 4; ++c) {
      const GLuint loc = kInstanceFirstAttribute + c;
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride, at(c * sizeof(glm::vec4)));
      glVertexAttribDivisor(loc, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    glVertexAttribDivisor(6, 1);
    for (GLuint c = 0; c < 3; ++c) {
      const GLuint loc = 7 + c;
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(loc, 3, GL_FLOAT, GL_FALSE, stride,
                            at(offsetof(Instance, normal) + c * sizeof(glm::vec3)));
      glVertexAttribDivisor(loc, 1);
    }
    if (mode >= 0) glUniform1i(mode, static_cast<GLint>(g.material));
    const auto count = static_cast<GLsizei>(g.instances.size());
    first += g.instances.size();
    if (!g.patched) {
      glDrawElementsInstanced(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr, count);
      ++stats_.drawCalls;
      stats_.triangles += static_cast<int64_t>(e.indexCount / 3) * count;
      continue;
    }
    if (g.patchCount == 0) continue;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, patchIbo_);
    if (!patchesUploaded_)
      Stream(GL_ELEMENT_ARRAY_BUFFER, patchIndexCapacity_, patchIndices_.data(),
             patchIndices_.size() * sizeof(uint32_t));
    patchesUploaded_ = true;
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(g.patchCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(g.patchFirst * sizeof(uint32_t)), count);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int64_t>(g.patchCount / 3);
    // The VAO keeps the mesh's own indices, which the shadow pass draws whole.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
  }
  glBindVertexArray(0);
}

void GlRenderer::DrawParticles(const Camera& camera, const glm::mat4& viewProjection) {
  particleVertices_.clear();
  const float dt = Time::deltaTime();
  const glm::quat rot = camera.transform().rotation();
  const glm::vec3 right = rot * glm::vec3(1, 0, 0), up = rot * glm::vec3(0, 1, 0);
  // Low quality draws every other particle: half the fill, which is what software and weak
  // GPUs choke on.
  const size_t step = Quality::GetQualityLevel() == 0 ? 2 : 1;
  for (const Ref<ParticleSystem>& ref : ParticleSystem::Enabled()) {
    ParticleSystem* ps = ref.Get();
    if (!ps || !ps->isActiveAndEnabled()) continue;
    ps->Simulate(dt);
    const float h = ps->startSize * 0.5f;
    const auto& particles = ps->particles();
    for (size_t i = 0; i < particles.size(); i += step) {
      const auto& p = particles[i];
      const glm::vec4 c = ps->ColorAt(p);
      const glm::vec3 a = p.position + (-right + up) * h, b = p.position + (right + up) * h;
      const glm::vec3 d = p.position + (-right - up) * h, e = p.position + (right - up) * h;
      particleVertices_.insert(
          particleVertices_.end(),
          {UiVertex{a, {0, 0}, c}, UiVertex{b, {1, 0}, c}, UiVertex{e, {1, 1}, c},
           UiVertex{a, {0, 0}, c}, UiVertex{e, {1, 1}, c}, UiVertex{d, {0, 1}, c}});
      ++stats_.particles;
    }
  }
  if (!particleVertices_.empty()) DrawQuads(particleVertices_, viewProjection, true);
}

void GlRenderer::UseQuadProgram(const GlProgram& program, const glm::mat4& transform) {
  glUseProgram(program.id());
  glUniformMatrix4fv(program.Uniform("uTransform"), 1, GL_FALSE, glm::value_ptr(transform));
  if (&program != &quadProgram_) return;
  glUniform1i(program.Uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_->texture());
}

void GlRenderer::DrawQuads(const std::vector<UiVertex>& vertices, const glm::mat4& transform,
                           bool round, bool plain) {
  if (vertices.empty()) return;
  UseQuadProgram(plain ? plainQuadProgram_ : round ? roundQuadProgram_ : quadProgram_, transform);
  UploadQuads(vertices);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int64_t>(vertices.size() / 3);
  glBindVertexArray(0);
}

void GlRenderer::DrawUi(const std::vector<UiVertex>& vertices, const std::vector<UiRun>& runs,
                        const glm::mat4& transform) {
  if (vertices.empty()) return;
  UploadQuads(vertices);
  const GlProgram* bound = nullptr;
  for (const UiRun& run : runs) {
    const GlProgram& program = run.plain ? plainQuadProgram_ : quadProgram_;
    if (&program != bound) UseQuadProgram(program, transform);
    bound = &program;
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++stats_.drawCalls;
  }
  stats_.triangles += static_cast<int64_t>(vertices.size() / 3);
  glBindVertexArray(0);
}

void GlRenderer::DrawStretch() {
  // A quad over the whole window sampling the scene with linear filtering, the first draw of
  // the window's pass: the UI then goes on in the same pass, where a blit would be a pass of
  // its own. Clip-space corners, so the transform is the identity.
  const glm::vec4 white(1.0f);
  const UiVertex tl{{-1, 1, 0}, {0, 1}, white}, tr{{1, 1, 0}, {1, 1}, white};
  const UiVertex bl{{-1, -1, 0}, {0, 0}, white}, br{{1, -1, 0}, {1, 0}, white};
  stretch_.assign({tl, bl, br, tl, br, tr});
  glDisable(GL_BLEND);
  glUseProgram(stretchProgram_.id());
  glUniformMatrix4fv(stretchProgram_.Uniform("uTransform"), 1, GL_FALSE,
                     glm::value_ptr(glm::mat4(1.0f)));
  glUniform1i(stretchProgram_.Uniform("uScene"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneColor_);
  UploadQuads(stretch_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(stretch_.size()));
  ++stats_.drawCalls;
  stats_.triangles += 2;
  glBindVertexArray(0);
  glEnable(GL_BLEND);
}

void GlRenderer::UploadQuads(const std::vector<UiVertex>& vertices) {
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  const size_t bytes = vertices.size() * sizeof(UiVertex);
  if (bytes > quadCapacity_) quadCapacity_ = std::max(bytes, quadCapacity_ * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
}

void GlRenderer::Present() {
  // The back buffer's pixels are gone once presented: a frame someone may read afterwards is
  // copied first. Only then, as the copy costs about as much as presenting does.
  const bool keep = ScreenCapture::FramesWanted();
  if (keep) {
    EnsureKeptTarget();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, keptSize_.x, keptSize_.y, 0, 0, keptSize_.x, keptSize_.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    stats_.kept = true;
  }
  if (present) window_.Present();
  hasFrame_ = keep;
  if (keep) ScreenCapture::FramePresented();
}

bool GlRenderer::ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!hasFrame_) return false;
  width = keptSize_.x;
  height = keptSize_.y;
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL's rows run bottom to top; images run top to bottom.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
    std::copy(a, a + row, tmp.data());
    std::copy(b, b + row, a);
    std::copy(tmp.data(), tmp.data() + row, b);
  }
  // The frame buffer's alpha is whatever blending left; a screenshot is opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

}  // namespace eng
