// Loaded with LD_PRELOAD by bench/phases.sh: notes when the game's calls into SDL, SDL_mixer, FreeType
// and GL that mark its start-up phases begin and end, in milliseconds since STARTUP_T0 (the wall-clock
// microseconds at exec), and writes them to STARTUP_MARKS after the first frame is shown or read back.
// Only the main thread's calls count: sound opened on a thread of its own is off the critical path.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

enum { MaxMarks = 4096 };
static struct Mark {
    const char* name;
    double start, end;
} marks[MaxMarks];
static int markCount;
static double t0;
static int written;

static double NowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return (double)now.tv_sec * 1e3 + (double)now.tv_nsec / 1e6 - t0;
}

static int OnMainThread(void) {
    return syscall(SYS_gettid) == getpid();
}

static void Note(const char* name, double start) {
    if (OnMainThread() && markCount < MaxMarks)
        marks[markCount++] = (struct Mark){name, start, NowMs()};
}

static void Write(void) {
    const char* path = getenv("STARTUP_MARKS");
    FILE* out = path && !written ? fopen(path, "w") : NULL;
    if (!out)
        return;
    written = 1;
    for (int i = 0; i < markCount; ++i)
        fprintf(out, "%s %.3f %.3f\n", marks[i].name, marks[i].start, marks[i].end);
    fclose(out);
}

__attribute__((constructor)) static void Start(void) {
    const char* exec = getenv("STARTUP_T0");
    t0 = exec ? atof(exec) / 1e3 : 0;
    marks[markCount++] = (struct Mark){"libraries", 0, NowMs()};
}

__attribute__((destructor)) static void Stop(void) {
    Write();
}

// Each wrapper calls the real function found after this library and notes the call.
#define NEXT(name) ((name##Type)dlsym(RTLD_NEXT, #name))

typedef int (*SDL_InitSubSystemType)(unsigned);
int SDL_InitSubSystem(unsigned flags) {
    double start = NowMs();
    int result = NEXT(SDL_InitSubSystem)(flags);
    Note(flags & 0x20u ? "video" : flags & 0x10u ? "audio" : "sdl", start);  // SDL_INIT_VIDEO, _AUDIO
    return result;
}

typedef void (*SDL_QuitSubSystemType)(unsigned);
void SDL_QuitSubSystem(unsigned flags) {
    double start = NowMs();
    NEXT(SDL_QuitSubSystem)(flags);
    Note(flags & 0x20u ? "video" : flags & 0x10u ? "audio" : "sdl", start);
}

typedef void* (*SDL_CreateWindowType)(const char*, int, int, int, int, unsigned);
void* SDL_CreateWindow(const char* title, int x, int y, int w, int h, unsigned flags) {
    double start = NowMs();
    void* window = NEXT(SDL_CreateWindow)(title, x, y, w, h, flags);
    Note("video", start);
    return window;
}

typedef void* (*SDL_GL_CreateContextType)(void*);
void* SDL_GL_CreateContext(void* window) {
    double start = NowMs();
    void* context = NEXT(SDL_GL_CreateContext)(window);
    Note("context", start);
    return context;
}

typedef int (*Mix_OpenAudioType)(int, unsigned short, int, int);
int Mix_OpenAudio(int frequency, unsigned short format, int channels, int chunk) {
    double start = NowMs();
    int result = NEXT(Mix_OpenAudio)(frequency, format, channels, chunk);
    Note("audio", start);
    return result;
}

typedef int (*FT_New_FaceType)(void*, const char*, long, void*);
int FT_New_Face(void* library, const char* path, long index, void* face) {
    double start = NowMs();
    int result = NEXT(FT_New_Face)(library, path, index, face);
    Note("font", start);
    return result;
}

typedef int (*FT_Render_GlyphType)(void*, int);
int FT_Render_Glyph(void* slot, int mode) {
    double start = NowMs();
    int result = NEXT(FT_Render_Glyph)(slot, mode);
    Note("glyph", start);
    return result;
}

typedef void (*glDrawElementsType)(unsigned, int, unsigned, const void*);
void glDrawElements(unsigned mode, int count, unsigned type, const void* indices) {
    double start = NowMs();
    NEXT(glDrawElements)(mode, count, type, indices);
    Note("draw", start);
}

typedef void (*glReadPixelsType)(int, int, int, int, unsigned, unsigned, void*);
void glReadPixels(int x, int y, int w, int h, unsigned format, unsigned type, void* pixels) {
    double start = NowMs();
    NEXT(glReadPixels)(x, y, w, h, format, type, pixels);
    Note("read", start);
    Write();
}

typedef void (*SDL_GL_SwapWindowType)(void*);
void SDL_GL_SwapWindow(void* window) {
    double start = NowMs();
    NEXT(SDL_GL_SwapWindow)(window);
    Note("swap", start);
    Write();
}
