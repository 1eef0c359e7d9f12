#include "scenes/SplashScene.h"

#include "platform/Scene.h"
#include "scenes/Persistent.h"

void BuildSplash(eng::SceneBuild&, const Content& content) {
  BuildPersistentObjects(content);
}
