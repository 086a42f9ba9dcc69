// The platform layer: everything the game needs from the machine (drawing,
// picking, display, input, time, random numbers, sound, music, files,
// embedded files, shell services, password hashing), behind one interface.
//
// Two back ends sit behind it: SDL2 for real use and a headless one for tests
// (see test_api.h). Game code includes this header only, never SDL.
//
// Conventions:
// - Positions and sizes are screen pixels; angles are degrees, clockwise.
// - Every call is made on the main thread.
// - A null handle (image, sound, channel, music, stream, timer, file) makes a
//   call do nothing and return a neutral value (0, false, empty).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// ---------- process ----------

// Starts every module (display back ends, random generator, timers, audio,
// music, decoders). Idempotent. Reads the WORDHIVE_* switches once.
void platformStart(int argc, char** argv);

// Thrown by runtimeError; runProgram catches it, writes the message and a
// newline to stderr and ends with exit status 255.
struct RuntimeError {
    std::string message;
};
[[noreturn]] void runtimeError(const std::string& message);

// Ends the process (closing audio and display first). In test mode it throws
// plat::test::ProcessExit instead, so a never-returning loop unwinds.
[[noreturn]] void endProcess(int code);

// Runs the program's body. Anything it throws (a runtime error, a standard
// exception, anything else) writes a message and a newline to stderr and ends
// the process through endProcess(255). Test mode's ProcessExit passes through.
void runProgram(const std::function<void()>& body);

// Nothing to collect with reference counting; kept so callers read as written.
void collectGarbage();

// argv, the program's own path included.
const std::vector<std::string>& commandLine();

// WORDHIVE_BOARD_LOG: the file the game keeps its board's letters in, for
// drivers outside the program; "" when the switch is off.
const std::string& boardLogPath();

// Root of every game record that can be entered into a collision layer.
struct Object {
    virtual ~Object() = default;
};
using IdRef = std::shared_ptr<Object>;

// ---------- drawing state ----------

void setColor(int r, int g, int b);      // 0..255, clamped at draw time
void setAlpha(float a);                  // stored as given, clamped to 0..1 at draw time
float getAlpha();
void setBlend(int mode);                 // 1 mask, 2 solid, 3 alpha, 4 add, 5 multiply; others ignored
int getBlend();
void setRotation(float degrees);         // clockwise, about the image handle
float getRotation();
void setScale(float sx, float sy);
void getScale(float& sx, float& sy);     // exactly what was set
void setOrigin(float x, float y);        // added to every image and rectangle position
void getOrigin(float& x, float& y);

// ---------- images ----------

enum ImageFlag : int { Masked = 1, Filtered = 2, Mipmapped = 4, DefaultFlags = 3 };

class Image;
using ImageRef = std::shared_ptr<Image>;

// PNG or JPEG (chosen by signature), whole: one frame. Null on failure.
ImageRef loadImage(const std::string& path, int flags = DefaultFlags);
// A strip of equal cells cut left to right, top to bottom; cell k becomes
// frame k - first. Null when the cells do not exist or decoding fails.
ImageRef loadImageStrip(const std::string& path, int cellW, int cellH, int first, int count,
                        int flags = DefaultFlags);

void setHandle(const ImageRef&, float x, float y);   // pivot in cell pixels; default (0, 0)
void midHandle(const ImageRef&);                     // (cellW / 2, cellH / 2), integer division
void getHandle(const ImageRef&, float& x, float& y);
int frameCount(const ImageRef&);
int cellWidth(const ImageRef&);
int cellHeight(const ImageRef&);
const std::string& imageName(const ImageRef&);       // the path it was loaded from ("" if made)

// A frame's RGBA8 pixels (straight alpha, rows of pitch bytes). Locking twice
// is fine; unlocking is optional. Writes are uploaded at the next draw.
struct PixelView {
    uint8_t* rgba = nullptr;
    int w = 0, h = 0, pitch = 0;
};
PixelView lockPixels(const ImageRef&, int frame = 0);
void unlockPixels(const ImageRef&);
// A new single-frame image from a window of locked pixels (outside pixels are
// transparent), handle (0, 0). Null when w or h is not positive.
ImageRef imageFromPixels(const PixelView&, int x, int y, int w, int h, int flags);
// A new image from raw RGBA8 pixels (tools and tests).
ImageRef imageFromRGBA(const uint8_t* rgba, int w, int h, int cellW, int cellH, int flags);

// ---------- drawing ----------

void cls();                                                          // whole back buffer to black
void drawImage(const ImageRef&, float x, float y, int frame = 0);
// The cell stretched to w x h image pixels, the current scale on top; the
// handle scales with the stretch.
void drawImageStretched(const ImageRef&, float x, float y, float w, float h, int frame = 0);
void drawRect(float x, float y, float w, float h);                   // filled, size times scale
void present();                                                      // show, pump, then clear

// ---------- collision layers (32, by bit mask) ----------

// Tests the shape against every layer of testMask (ids in layer order, then
// entry order, each once), then enters it under id into every layer of
// writeMask. Shapes use the current scale and rotation (and the image handle),
// never the origin.
std::vector<IdRef> collideImage(const ImageRef&, float x, float y, int frame, uint32_t testMask,
                                uint32_t writeMask, IdRef id = {});
std::vector<IdRef> collideRect(float x, float y, float w, float h, uint32_t testMask,
                               uint32_t writeMask, IdRef id = {});
void resetCollisions(uint32_t mask);                                 // empties the layers in mask
size_t collisionCount(uint32_t mask);                                // entries in those layers

// ---------- display ----------

void setWindowTitle(const std::string&);                 // also the message-box caption
void selectDisplayDriver(int n);                          // 0 default accelerated, 1 OpenGL; others ignored
// Closes any open display first. Falls back to a window (and to 800 x 600)
// when the request cannot be met; throws RuntimeError when nothing opens.
void openDisplay(int w, int h, int depth, int hz, bool windowed);
void closeDisplay();
bool displayOpen();
bool displayWindowed();                                   // the open display is a window (asked for or fallen back to)
std::string rendererName();                               // the SDL renderer drawing now ("" if none)
int displayWidth();
int displayHeight();
bool displayModeExists(int w, int h);
void messageBox(const std::string& text, bool serious);   // blocks until closed (logged in tests)
using WindowHandle = void*;
WindowHandle activeWindow();                              // null when no window
// The first icon of an ICO file (PNG or DIB entries) as the window's icon;
// a missing or broken file leaves the window without one.
void setWindowIcon(const std::string& icoPath, WindowHandle);
void addMinimizeBox(WindowHandle);                        // window managers decide; nothing to do

// ---------- input (as of the last pump) ----------

void pumpEvents();
int mouseX();
int mouseY();
bool mouseDown(int button);         // 1 left, 2 right; a press released since the last call reads down once
int keyHit(int code);               // hits since the last read, then 0; 8, 13, 27, 80 ...
int getChar();                      // next typed character (UTF-16 code unit), 0 when none
int typedBeforeKey(int code);       // typed characters still waiting that came before the key's latest press
void flushKeys();                   // hit counts and typed characters
void flushMouse();                  // held buttons count as up until pressed again
bool closeRequested();              // true once per request
bool appSuspended();                // window inactive or minimised
void showPointer(bool visible);

// ---------- time ----------

int32_t millisecs();                          // signed 32-bit, wraps
void sleep(int ms);
int32_t msAdd(int32_t a, int32_t b);          // wrap-safe a + b
int32_t msDiff(int32_t a, int32_t b);         // wrap-safe a - b
bool msReached(int32_t now, int32_t target);  // now - target >= 0, wrap-safe

class Timer;
using TimerRef = std::shared_ptr<Timer>;
TimerRef createTimer(double hz);              // counts from 0
int32_t ticks(const TimerRef&);               // changes only at waitTimer and present
void setTicks(const TimerRef&, int32_t v);    // keeps the tick phase
void stopTimer(const TimerRef&);              // count frozen; still readable and writable
int waitTimer(const TimerRef&);               // waits for the next tick; returns ticks since last wait

// ---------- random ----------

void seedRnd(int32_t seed);        // WORDHIVE_SEED overrides the seed
int rand(int a, int b);            // uniform over [a, b]
float rnd(float a, float b);       // uniform over [a, b)

// ---------- sound and channels ----------

// "FreeAudio", "DirectSound", "OpenAL Generic Software" or "Null"; false when
// the driver cannot start (then "Null" runs and audioAvailable() is false).
bool selectAudioDriver(const std::string& name);
bool audioAvailable();

class Sound;
using SoundRef = std::shared_ptr<Sound>;
SoundRef loadSound(const std::string& path);   // whole Ogg Vorbis file; null on failure
float soundSeconds(const SoundRef&);
int soundChannels(const SoundRef&);

class Channel;
using ChannelRef = std::shared_ptr<Channel>;
ChannelRef allocChannel();                     // null when none is free
void freeChannel(ChannelRef&);                 // stops and releases it; resets the ref
void cueSound(const ChannelRef&, const SoundRef&);   // replaces what plays: paused, rate 1, pan 0, volume 1
void setChannelRate(const ChannelRef&, float rate);  // 1 = normal pitch
void setChannelPan(const ChannelRef&, float pan);    // -1 left .. 1 right
void setChannelVolume(const ChannelRef&, float v);   // 0..1
void resumeChannel(const ChannelRef&);
void pauseChannel(const ChannelRef&);
void stopChannel(const ChannelRef&);
bool channelPlaying(const ChannelRef&);        // cued, paused or sounding

// ---------- streamed music ----------

void startMusicDevice();                       // idempotent
class Music;
using MusicRef = std::shared_ptr<Music>;
MusicRef loadMusic(const std::string& path);   // an Ogg Vorbis track; null on failure
void setMusicLoop(const MusicRef&, bool loop);
void closeMusic(const MusicRef&);

class Stream;
using StreamRef = std::shared_ptr<Stream>;
// bufferBytes is the ring's minimum size; autoRefill adds a 60 Hz refill at pumps.
StreamRef createStream(const MusicRef&, int bufferBytes, bool autoRefill);
void streamPlay(const StreamRef&);             // from the start, with the track's loop flag
void streamStop(const StreamRef&);
void streamTogglePause(const StreamRef&);      // resumes in place
bool streamPaused(const StreamRef&);
bool streamPlaying(const StreamRef&);          // true while paused too
void streamSetVolume(const StreamRef&, float v);
float streamVolume(const StreamRef&);          // exactly the value set (clamped to 0..1)
void streamSetRate(const StreamRef&, float tempo);
float streamRate(const StreamRef&);
void streamRefill(const StreamRef&);

// ---------- files ----------

class File;
using FileRef = std::shared_ptr<File>;
// Loose files ("\" becomes "/") or embedded ones (embeddedPrefix() + name),
// at most maxBytes of them. Null when the file cannot be opened: only
// regular files are read, and a pipe or device under the name is never
// waited on.
FileRef openRead(const std::string& path, size_t maxBytes = SIZE_MAX);
bool readOverLimit(const FileRef&);            // the file held more than maxBytes
FileRef openWrite(const std::string& path);    // created or emptied
// Replaces the file whole at commitFile: the bytes go to a temporary file
// beside path ("<path>.tmp-XXXXXX"), flushed and renamed over it with the old
// file's permission bits. Where the folder takes no new file but the old file
// may be written, it is written in place. False when any step fails, and
// when the file exists but may not be written: the old file then stays as it
// was. Null for a folder.
FileRef openWriteAtomic(const std::string& path);
bool commitFile(const FileRef&);
// Removes the temporary files that interrupted replacements of path left.
void removeStaleTemporaries(const std::string& path);
// Keeps the file at from, whole, also under the name to (an older file of
// that name is replaced); false when it could not be kept.
bool keepWholeCopy(const std::string& from, const std::string& to);
int readByte(const FileRef&);                  // 0 at end of file
int32_t readInt(const FileRef&);               // little-endian; 0 at end of file
std::string readLine(const FileRef&);          // up to LF, CRs dropped
bool eof(const FileRef&);
size_t readBytes(const FileRef&, void* out, size_t n);
bool seekFile(const FileRef&, int64_t offset, int whence);   // SEEK_SET, SEEK_CUR, SEEK_END
int64_t tellFile(const FileRef&);
int64_t fileSize(const FileRef&);
void writeByte(const FileRef&, int b);
void writeInt(const FileRef&, int32_t v);
void writeBytes(const FileRef&, const void* data, size_t n);
bool closeFile(const FileRef&);                // false when a write failed
int fileType(const std::string& path);         // 0 missing, 1 file, 2 folder
void createDir(const std::string& path);       // no parents
void deleteFile(const std::string& path);
std::string currentDate();                     // local date "%d %b %Y", English months

// ---------- embedded files ----------

// False (and the first block kept) when the name is already registered.
bool registerEmbedded(const std::string& name, const uint8_t* data, size_t size);
bool isEmbedded(const std::string& name);
const std::string& embeddedPrefix();
std::vector<std::string> embeddedNames();

// ---------- shell ----------

std::string specialFolderPath(int csidl);      // 35: the XDG data home with a trailing "\"; else ""
std::string osVersionName();                   // "Linux <release>"
std::string windowsVersionName(int platformId, int major, int minor);

// ---------- passwords ----------

// "$" + salt hex + "$" + digest hex, upper case (Argon2id, 16-byte salt).
std::string makePasswordRecord(const std::string& text);
bool passwordMatches(const std::string& record, const std::string& text);
void secureRandom(void* out, size_t n);

}  // namespace plat
