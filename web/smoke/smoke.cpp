// The browser build's smoke program: every library the game stands on, linked for the web and
// used once. It runs under the browser's frame callback and says what it saw on the console;
// scripts/web/smoke.sh reads those lines and the colour of the page.
#include <SDL.h>
#include <AL/al.h>
#include <AL/alc.h>
#include <GLES3/gl3.h>
#include <btBulletDynamicsCommon.h>
#include <emscripten.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The colour the page must show; the runner checks the screenshot for it.
constexpr float kClear[3] = {0.2f, 0.6f, 0.3f};
constexpr const char *kSaveDir = "/save";
constexpr const char *kFont = "/font/smoke.otf";

struct Physics {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btStaticPlaneShape groundShape{btVector3(0, 1, 0), 0};
  btSphereShape ballShape{0.5f};
  btDefaultMotionState groundState, ballState{btTransform(btQuaternion::getIdentity(), btVector3(0, 5, 0))};
  std::unique_ptr<btRigidBody> ground, ball;

  Physics() {
    world.setGravity(btVector3(0, -9.81f, 0));
    ground = std::make_unique<btRigidBody>(0.0f, &groundState, &groundShape);
    btVector3 inertia;
    ballShape.calculateLocalInertia(1.0f, inertia);
    ball = std::make_unique<btRigidBody>(1.0f, &ballState, &ballShape, inertia);
    world.addRigidBody(ground.get());
    world.addRigidBody(ball.get());
  }
  ~Physics() {
    world.removeRigidBody(ball.get());
    world.removeRigidBody(ground.get());
  }
  float ballHeight() const { return ball->getWorldTransform().getOrigin().y(); }
};

struct State {
  SDL_Window *window = nullptr;
  SDL_GLContext gl = nullptr;
  std::unique_ptr<Physics> physics;
  int frame = 0;
  bool reported = false;
};
State state;

// Set from JavaScript when IDBFS has been read from (or written to) IndexedDB.
extern "C" {
EMSCRIPTEN_KEEPALIVE int smoke_loaded = 0;
EMSCRIPTEN_KEEPALIVE int smoke_synced = 0;
}

bool openAudio() {
  ALCdevice *device = alcOpenDevice(nullptr);
  if (!device) return false;
  ALCcontext *context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) return false;
  std::vector<short> tone(4410);
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = static_cast<short>(3000 * std::sin(2.0 * M_PI * 440.0 * i / 44100.0));
  ALuint buffer = 0, source = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, tone.data(), static_cast<ALsizei>(tone.size() * sizeof(short)), 44100);
  alGenSources(1, &source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcePlay(source);
  return alGetError() == AL_NO_ERROR;
}

// Lays out one line and returns its advance in pixels, or -1.
long layoutText(const char *utf8) {
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) || FT_New_Face(library, kFont, 0, &face)) return -1;
  FT_Set_Pixel_Sizes(face, 0, 32);
  long advance = 0;
  int glyphs = 0;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(utf8); *p;) {
    // Enough UTF-8 for this line: one, two or three bytes a character.
    unsigned long c = *p++;
    if (c >= 0xE0) { c = ((c & 0x0F) << 12) | ((p[0] & 0x3F) << 6) | (p[1] & 0x3F); p += 2; }
    else if (c >= 0xC0) { c = ((c & 0x1F) << 6) | (p[0] & 0x3F); p += 1; }
    FT_UInt index = FT_Get_Char_Index(face, c);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER)) continue;
    advance += face->glyph->advance.x >> 6;
    ++glyphs;
  }
  std::printf("smoke: freetype laid out %d glyphs, %ld px wide\n", glyphs, advance);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return glyphs > 0 ? advance : -1;
}

// One row more on each run: the count the runner sees after a reload proves IndexedDB kept it.
int recordRun() {
  sqlite3 *db = nullptr;
  if (sqlite3_open("/save/smoke.db", &db) != SQLITE_OK) return -1;
  int runs = -1;
  const char *sql = "CREATE TABLE IF NOT EXISTS runs(id INTEGER PRIMARY KEY, note TEXT);"
                    "INSERT INTO runs(note) VALUES('breaking');";
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) {
    sqlite3_stmt *count = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM runs WHERE note = 'breaking'", -1, &count, nullptr);
    if (sqlite3_step(count) == SQLITE_ROW) runs = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
  }
  sqlite3_close(db);
  return runs;
}

void frame() {
  glClearColor(kClear[0], kClear[1], kClear[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(state.window);
  if (state.frame < 120) state.physics->world.stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
  ++state.frame;
  if (state.frame == 120) std::printf("smoke: bullet ball came to rest at y=%.2f\n", state.physics->ballHeight());

  if (state.reported || !smoke_loaded || state.frame < 120) return;
  state.reported = true;
  int runs = recordRun();
  std::printf("smoke: sqlite run %d recorded\n", runs);
  // Written rows reach IndexedDB only when the file system is synced out.
  EM_ASM({
    FS.syncfs(false, function(err) {
      if (err) console.error('smoke: syncfs failed ' + err);
      else HEAP32[$0 >> 2] = 1, console.log('smoke: idbfs synced');
    });
  }, &smoke_synced);
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    std::printf("smoke: SDL_Init failed: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  state.window = SDL_CreateWindow("smoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 360, SDL_WINDOW_OPENGL);
  state.gl = state.window ? SDL_GL_CreateContext(state.window) : nullptr;
  if (!state.gl) {
    std::printf("smoke: no GL context: %s\n", SDL_GetError());
    return 1;
  }
  std::printf("smoke: sdl %d.%d.%d, gl %s\n", SDL_MAJOR_VERSION, SDL_MINOR_VERSION, SDL_PATCHLEVEL,
              reinterpret_cast<const char *>(glGetString(GL_VERSION)));
  std::printf("smoke: openal %s\n", openAudio() ? "playing" : "failed");
  state.physics = std::make_unique<Physics>();
  if (layoutText("碎屋 Shatterhouse") < 0) std::printf("smoke: freetype failed\n");

  // The save folder lives in IndexedDB; read it in before the first write.
  EM_ASM({
    FS.mkdir(UTF8ToString($0));
    FS.mount(IDBFS, {}, UTF8ToString($0));
    FS.syncfs(true, function(err) {
      if (err) console.error('smoke: idbfs load failed ' + err);
      else HEAP32[$1 >> 2] = 1;
    });
  }, kSaveDir, &smoke_loaded);

  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
