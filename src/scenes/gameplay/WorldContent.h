// The gameplay scene's content: pools (data/pools.json) and the ground, scenery, player, camera
// and on-screen controls (data/gameplay_world.json), checked once at start.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "fx/Pooler.h"

struct WorldContent {
  struct Hill {
    float x = 0, z = 0, radius = 1, height = 0;  // metres
  };
  struct Prop {
    std::string shape;     // "box", "rock", "tree" or "ramp"
    glm::vec3 position{};  // metres; y is above the terrain there
    glm::vec3 size{1.0f};  // metres
    float yaw = 0;         // degrees
    float slope = 0;       // degrees, ramps only
    glm::vec4 color{1.0f};
  };
  struct Button {
    std::string name;      // one of kButtonNames
    glm::vec2 position{};  // canvas units from the bottom-right corner
    std::string label;
  };

  // The on-screen buttons, each wired to one control-bridge operation (the lock button to the
  // target lock) by its name. The HUD makes them in this order, whatever the file's, and a
  // control's place among them is its number in the stored layout: a new button goes at the
  // end, or saved layouts shift.
  static constexpr std::array<const char*, 8> kButtonNames{
      "JumpButton", "SprintButton", "PunchButton", "JumpAttackButton",
      "BeamButton", "FireButton",   "DodgeButton", "LockButton"};

  std::vector<Pooler::Pool> pools;

  int groundLayer = 0, playerLayer = 8, sceneryLayer = 10;

  int cellsX = 1, cellsZ = 1;
  float cellSize = 1;
  glm::vec4 terrainColor{1.0f};
  std::vector<Hill> hills;

  glm::vec3 ambient{0.4f}, fogColor{0.7f}, lightEuler{50, 0, 0}, skyColor{0.5f};
  float fogStart = 50, fogEnd = 300, lightIntensity = 1;

  glm::vec3 playerPosition{};
  float playerYaw = 0;
  float controllerRadius = 0.5f, controllerHeight = 2, controllerCenterY = 1,
        controllerSkinWidth = 0.05f, controllerStepOffset = 0.3f, controllerSlopeLimit = 45;
  float cameraTargetHeight = 1.8f;
  bool cursorLocked = false;  // the input state's: lock the desktop pointer on focus
  float SprintSpeed = 5.335f, RotationSmoothTime = 0.12f, SpeedChangeRate = 10, JumpHeight = 1.2f,
        Gravity = -15, JumpTimeout = 0.5f, FallTimeout = 0.15f, GroundedOffset = -0.14f,
        GroundedRadius = 0.28f, TopClamp = 70, BottomClamp = -30;
  // The model's skin and belly; its back plates and eyes glow in the other two.
  glm::vec4 bodyColor{1.0f}, bellyColor{1.0f}, plateColor{1.0f}, eyeColor{1.0f};

  float cameraDistance = 5, cameraHeight = 0.6f, followSmoothTime = 0.05f, returnSmoothTime = 0.3f,
        collisionRadius = 0.3f, minDistance = 0.5f;
  float fieldOfView = 60, nearClipPlane = 0.3f, farClipPlane = 1000;

  std::vector<Prop> props;

  glm::vec2 stickPosition{};
  float stickSize = 300, knobSize = 120, stickRange = 100;
  float lookDegreesPerUnit = 0.15f;
  float buttonSize = 150;
  std::vector<Button> buttons;
  float mouseDegreesPerPixel = 0.12f, padLookDegreesPerSecond = 180, stickDeadZone = 0.15f;

  // Height of the ground at world (x, z): the hills over a flat plane at y = 0.
  float TerrainHeight(float x, float z) const;
};
