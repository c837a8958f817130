// pawlish-bench-render: CPU time per frame of the SDL renderer drawing a busy salon frame
// (backdrop, 40 sprites, 20 texts, radial and bar fills) at 1280×720 in software, off-screen.
//   pawlish-bench-render [FRAMES]
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextStyle.h"
#include "engine/scene/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Text.h"
#include "engine/scene/UIRect.h"

namespace pawlish {
namespace {

constexpr int WIDTH = 1280, HEIGHT = 720, WARM_UP = 60;

const char* SPRITES[] = {"art/salon/bath.svg",         "art/salon/grooming_table.svg", "art/salon/reception_counter.svg",
                         "art/salon/shelf.svg",        "art/salon/food_dispenser.svg", "art/salon/plant.svg",
                         "art/pets/dog1.svg",          "art/pets/cat1.svg",            "art/visitors/barry.svg",
                         "art/visitors/lizy.svg",      "art/items/toy1_1.svg",         "art/items/food_1.svg",
                         "art/icons/coin.svg",         "art/icons/like.svg",           "art/assistant/assistant.svg"};

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

struct Busy {
  std::vector<Node*> walkers;
  std::vector<Node*> pulsers;
  std::vector<Image*> fills;
  Text* timer = nullptr;
  Text* coins = nullptr;
};

Busy Build(Scene& scene) {
  Busy busy;
  Node& root = scene.Root();
  Node& backdrop = root.AddChild("Backdrop");
  backdrop.SetDrawOrder(-100);
  auto& bg = backdrop.AddComponent<Sprite>();
  bg.picture = getenv("NOBG") ? "" : "art/salon/background.svg"; if (getenv("NOBG2")) backdrop.SetActive(false);
  bg.size = {19.6f, 11.f};
  for (int i = 0; i < (getenv("NS")?atoi(getenv("NS")):40); ++i) {
    Node& node = root.AddChild("Sprite" + std::to_string(i));
    node.SetPosition({-8.5f + (i % 10) * 1.9f, -4.f + (i / 10) * 2.2f});
    node.SetDrawOrder(i);
    auto& sprite = node.AddComponent<Sprite>();
    sprite.picture = SPRITES[i % std::size(SPRITES)];
    sprite.size = i % 10 == 0 ? Vec2{2.4f, 2.4f} : Vec2{1.4f, 1.4f};
    if (i % 5 == 1) busy.walkers.push_back(&node);  // visitors walking: same size, new place
    if (i % 13 == 2) busy.pulsers.push_back(&node);  // a bouncing badge: new sizes each frame
  }
  Node& canvas = root.AddChild("Canvas");
  canvas.SetLayer(UI_LAYER);
  for (int i = 0; i < (getenv("NT")?atoi(getenv("NT")):20); ++i) {
    Node& node = canvas.AddChild("Text" + std::to_string(i));
    auto& rect = node.AddComponent<UIRect>();
    rect.size = {420, 70};
    rect.anchor = {i < 10 ? 0.f : 1.f, 1.f};
    rect.pivot = {i < 10 ? 0.f : 1.f, 1.f};
    node.SetLocalPosition({i < 10 ? 30.f : -30.f, -30.f - (i % 10) * 90.f});
    auto& text = node.AddComponent<Text>();
    text.fontSize = 44;
    text.text = i % 4 == 0 ? "<color=#FFD54A><sprite=0> 1250</color>" : "Level " + std::to_string(i + 1) + " <b>goal</b>";
    if (i % 3 == 0) {
      auto& style = node.AddComponent<TextStyle>();
      style.outlineWidth = 4;
      style.outlineColor = {0.3f, 0.2f, 0.1f, 1};
      style.sprites = {"art/icons/coin.svg"};
    }
    if (i == 0) busy.timer = &text;
    if (i == 1) busy.coins = &text;
  }
  for (int i = 0; i < (getenv("NF")?atoi(getenv("NF")):8); ++i) {
    Node& node = canvas.AddChild("Fill" + std::to_string(i));
    node.AddComponent<UIRect>().size = {120, 120};
    node.SetLocalPosition({-700.f + i * 200.f, -420.f});
    auto& image = node.AddComponent<Image>();
    image.picture = i % 2 ? "art/icons/clock.svg" : "art/icons/patience_green.svg";
    image.fillMethod = i % 4 == 3 ? FillMethod::Horizontal : FillMethod::Radial;
    busy.fills.push_back(&image);
  }
  return busy;
}

void Animate(Busy& busy, int frame) {
  const float t = frame / 60.f;
  for (size_t i = 0; i < busy.walkers.size(); ++i) {
    Vec2 p = busy.walkers[i]->Position();
    busy.walkers[i]->SetPosition({std::fmod(p.x + 9.f + 0.05f, 18.f) - 9.f, p.y});
  }
  for (Node* n : busy.pulsers) n->SetLocalScale(Vec2{1, 1} * (1.f + 0.1f * std::sin(t * 6.f)));
  for (size_t i = 0; i < busy.fills.size(); ++i) busy.fills[i]->fillAmount = std::fmod(t * 0.2f + i * 0.1f, 1.f);
  const int left = 300 - frame / 60;  // the level timer ticks once a second
  if (busy.timer) busy.timer->text = std::to_string(left / 60) + ":" + (left % 60 < 10 ? "0" : "") + std::to_string(left % 60);
  if (busy.coins) busy.coins->text = "<sprite=0> " + std::to_string(1000 + frame * 3);  // coins land every frame
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

int Run(int frames) {
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
  SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!sdl) {
    std::fprintf(stderr, "bench: %s\n", SDL_GetError());
    return 1;
  }
  const char* content = std::getenv("PAWLISH_CONTENT_DIR");
  std::vector<double> times;
  {
    SdlRenderer renderer(sdl, content && *content ? content : PAWLISH_SOURCE_CONTENT_DIR);
    Scene scene;
    Camera camera;
    Busy busy = Build(scene);
    for (int frame = 0; frame < WARM_UP + frames; ++frame) {
      Animate(busy, frame);
      const double start = ThreadSeconds();
      renderer.Draw(scene.Root(), camera);
      renderer.Present();
      if (frame >= WARM_UP) times.push_back((ThreadSeconds() - start) * 1000.0);
    }
    const auto& list = renderer.LastDrawList();
    std::printf("render frame, software, %dx%d: %zu geometry calls, %zu triangles, %zu textures\n", WIDTH, HEIGHT,
                list.Batches().size(), list.Indices().size() / 3, renderer.TextureCount());
  }
  double mean = 0;
  for (double t : times) mean += t / times.size();
  std::printf("CPU ms per frame over %d frames: median %.2f  p99 %.2f  mean %.2f  max %.2f\n", frames,
              Percentile(times, 0.5), Percentile(times, 0.99), mean, Percentile(times, 1.0));
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  return 0;
}

}  // namespace
}  // namespace pawlish

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  pawlish::Log::SetEchoToStderr(false);
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bench: SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  const int rc = pawlish::Run(frames);
  SDL_Quit();
  return rc;
}
