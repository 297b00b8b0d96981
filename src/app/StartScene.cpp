/*
 * Ties the start scene's name to Build, which a load of that name runs; Register must therefore
 * come before the first LoadScene.
 */
#include "app/StartScene.h"

#include "app/Main.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "host/KoSdkMgr.h"

#include <string>

namespace Quillfen {

void StartScene::Register() { Engine::Engine::Instance().RegisterScene(std::string(Name), &StartScene::Build); }

void StartScene::Build() {
    Engine::SceneObject::Create(std::string(EntryObjectName))->AddComponent<Main>();
    KoSdkMgr::Install();
    Engine::SceneObject::Create(std::string(CameraObjectName));
}

} // namespace Quillfen
