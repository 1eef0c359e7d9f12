#include "platform/render/gl/GlShadowMap.h"

#include <epoxy/gl.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {
namespace {

constexpr float kDepth = 150.0f;  // metres in front of and behind the focus

}  // namespace

GlShadowMap::~GlShadowMap() {
  Release();
}

void GlShadowMap::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
  fbo_ = texture_ = 0;
}

glm::mat4 GlShadowMap::LightViewProjection(glm::vec3 direction, glm::vec3 focus) {
  const glm::vec3 d = glm::normalize(direction);
  const glm::vec3 up = std::abs(d.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAt(focus - d * kDepth * 0.5f, focus, up);
  // Snap the focus to the texel grid in light space.
  const float texel = 2.0f * kHalfExtent / static_cast<float>(kSize);
  glm::vec4 origin = view * glm::vec4(focus, 1.0f);
  const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
  view =
      glm::translate(glm::mat4(1.0f), glm::vec3(snapped.x - origin.x, snapped.y - origin.y, 0.0f)) *
      view;
  const glm::mat4 projection =
      glm::ortho(-kHalfExtent, kHalfExtent, -kHalfExtent, kHalfExtent, 0.1f, kDepth);
  return projection * view;
}

bool GlShadowMap::Casts(const glm::mat4& lightViewProjection, glm::vec3 centre, float radius) {
  if (radius < kHalfExtent / static_cast<float>(kSize)) return false;
  // The projection is orthographic: clip space is the map's square, kHalfExtent metres to 1 in
  // x and y and the depth range to 2 in z, with no division.
  const glm::vec3 p(lightViewProjection * glm::vec4(centre, 1.0f));
  const float across = 1.0f + radius / kHalfExtent, deep = 1.0f + 2.0f * radius / kDepth;
  return std::abs(p.x) <= across && std::abs(p.y) <= across && std::abs(p.z) <= deep;
}

bool GlShadowMap::Begin() {
  if (!fbo_) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering with comparison: each lookup is already a 2x2 blend of tests.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Release();
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, kSize, kSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  return true;
}

}  // namespace eng
