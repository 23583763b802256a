#pragma once

namespace engine {

class Host;

void InstallAudio(Host& host);

}  // namespace engine
