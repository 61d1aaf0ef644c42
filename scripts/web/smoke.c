/* Proves the web libraries link and work together: an SDL window and renderer, a PNG
 * written and read back through libpng and drawn as a texture, SQLite rows in the
 * in-memory file system, TTF text shaped by HarfBuzz, and an Ogg made with libvorbisenc,
 * decoded by libvorbisfile and loaded by SDL_mixer. Prints one "ok"/"FAIL" line per check
 * and exits non-zero on a failure. Under Node there is no audio device, so the music
 * check only runs where one opens (a browser). */
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <math.h>
#include <png.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

/* Both counters are changed only by check(); a nonzero failure count makes main exit with 1. */
static int passes = 0;
static int failures = 0;

/* detail may be NULL, and then the colon is left out too. "ok  " is padded to the width of "FAIL"
   so that the names line up. */
static void check(int ok, const char *what, const char *detail) {
  printf("%s %s%s%s\n", ok ? "ok  " : "FAIL", what, detail ? ": " : "", detail ? detail : "");
  if (ok)
    passes++;
  else
    failures++;
}

/* An enum constant, because it sizes the row array in write_png and a const int would make that a
   variable-length array in C. */
enum { side = 4 };

/* Writes an opaque 4x4 picture of one colour, 200 40 90, which check_picture later looks for on
   the render target. Returns 0 when the file cannot be opened or libpng reports an error. */
static int write_png(const char *path) {
  FILE *file = fopen(path, "wb");
  if (!file) return 0;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
  png_infop info = png_create_info_struct(png);
  /* libpng reports a failure in any call below by jumping back here, where setjmp then returns
     nonzero, so this one branch releases the structs and the file for all of them. */
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    fclose(file);
    return 0;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  unsigned char row[side * 4];
  for (int x = 0; x < side; x++) {
    row[x * 4 + 0] = 200;
    row[x * 4 + 1] = 40;
    row[x * 4 + 2] = 90;
    row[x * 4 + 3] = 255;
  }
  /* Every row of the picture is the same, so one buffer serves for all four. */
  for (int y = 0; y < side; y++) png_write_row(png, row);
  png_write_end(png, NULL);
  png_destroy_write_struct(&png, &info);
  fclose(file);
  return 1;
}

/* Reads through libpng's simplified API straight into a new surface, which the caller must free.
   Returns NULL when the file cannot be read or the surface cannot be made. */
static SDL_Surface *read_png(const char *path) {
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return NULL;
  /* Set between the two read calls: it asks libpng to convert to four bytes per pixel in R, G, B,
     A order, the same byte order as SDL_PIXELFORMAT_RGBA32 on any machine. */
  image.format = PNG_FORMAT_RGBA;
  SDL_Surface *surface =
      SDL_CreateRGBSurfaceWithFormat(0, (int)image.width, (int)image.height, 32, SDL_PIXELFORMAT_RGBA32);
  /* The surface's pitch is passed as the row stride, so any padding SDL puts at the end of a row
     is skipped. */
  if (!surface || !png_image_finish_read(&image, NULL, surface->pixels, surface->pitch, NULL)) {
    png_image_free(&image);
    SDL_FreeSurface(surface);
    return NULL;
  }
  return surface;
}

static void check_picture(SDL_Renderer *renderer) {
  check(write_png("/tmp/smoke.png"), "PNG written by libpng", NULL);
  SDL_Surface *surface = read_png("/tmp/smoke.png");
  check(surface != NULL, "PNG read by libpng", NULL);
  if (!surface) return;
  SDL_Texture *texture = SDL_CreateTextureFromSurface(renderer, surface);
  /* The texture holds its own copy of the pixels, so the surface can go before the texture is
     checked. */
  SDL_FreeSurface(surface);
  check(texture != NULL, "texture from the PNG", texture ? NULL : SDL_GetError());
  if (!texture) return;
  /* Black behind the texture makes a copy that drew nothing read back as 0 0 0 and fail the
     comparison. */
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_Rect where = {10, 10, 8, 8};
  SDL_RenderCopy(renderer, texture, NULL, &where);
  Uint8 pixel[4] = {0, 0, 0, 0};
  /* The 4x4 texture is stretched over x and y 10 to 17, so the pixel at 12,12 lies inside it and
     away from its edges. */
  SDL_Rect probe = {12, 12, 1, 1};
  /* Read before SDL_RenderPresent, after which the back buffer's contents are no longer defined.
     The pitch is 4 bytes: one pixel of four channels. */
  int read = SDL_RenderReadPixels(renderer, &probe, SDL_PIXELFORMAT_RGBA32, pixel, 4) == 0;
  char detail[64];
  snprintf(detail, sizeof detail, "%d %d %d", pixel[0], pixel[1], pixel[2]);
  check(read && pixel[0] == 200 && pixel[1] == 40 && pixel[2] == 90, "texture drawn", detail);
  SDL_RenderPresent(renderer);
  SDL_DestroyTexture(texture);
}

static void check_store(void) {
  sqlite3 *db = NULL;
  int ok = sqlite3_open("/tmp/smoke.db", &db) == SQLITE_OK;
  /* CREATE TABLE needs a database with no score table yet; if any statement fails, the query below
     is not run. */
  ok = ok && sqlite3_exec(db,
                          "CREATE TABLE score(points INTEGER);"
                          "BEGIN; INSERT INTO score VALUES(7); INSERT INTO score VALUES(35); COMMIT;",
                          NULL, NULL, NULL) == SQLITE_OK;
  sqlite3_stmt *statement = NULL;
  /* Stays -1 unless the query gives a row, so a failure at any step cannot look like the expected
     7 + 35 = 42. */
  int total = -1;
  if (ok && sqlite3_prepare_v2(db, "SELECT SUM(points) FROM score", -1, &statement, NULL) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    total = sqlite3_column_int(statement, 0);
  /* The statement has to be finalized before sqlite3_close, which refuses to close a connection
     that still has one. Finalizing NULL does nothing. The error message belongs to the connection,
     so it is printed before the close as well. */
  sqlite3_finalize(statement);
  check(total == 42, "SQLite rows in a file", ok ? NULL : sqlite3_errmsg(db));
  sqlite3_close(db);
}

/* Needs the font at /font.ttf in the file system the program sees; without it the rest of the text
   checks are skipped. */
static void check_text(SDL_Renderer *renderer) {
  check(TTF_Init() == 0, "TTF_Init", NULL);
  TTF_Font *font = TTF_OpenFont("/font.ttf", 24);
  check(font != NULL, "font opened", font ? NULL : TTF_GetError());
  if (!font) return;
  SDL_version const *version = TTF_Linked_Version();
  int w = 0, h = 0;
  /* Measured separately from the drawing: the check below wants the measured width and the
     rendered surface's width to agree exactly, besides a plausible minimum size. */
  TTF_SizeUTF8(font, "Jetpurr", &w, &h);
  SDL_Surface *text = TTF_RenderUTF8_Blended(font, "Jetpurr", (SDL_Color){255, 255, 255, 255});
  char detail[64];
  snprintf(detail, sizeof detail, "%dx%d with SDL2_ttf %d.%d.%d", text ? text->w : 0, text ? text->h : 0,
           version->major, version->minor, version->patch);
  check(text != NULL && text->w > 40 && text->h > 10 && w == text->w, "text rendered", detail);
  if (text) {
    SDL_Texture *texture = SDL_CreateTextureFromSurface(renderer, text);
    check(texture != NULL, "texture from the text", NULL);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
  }
  TTF_CloseFont(font);
  TTF_Quit();
}

/* A second of a 440 Hz tone, encoded as Ogg Vorbis into a file. */
static int write_ogg(const char *path) {
  /* Samples per second, and with one second of sound also the total number of samples, which
     check_sound compares with 22050. */
  enum { rate = 22050 };
  FILE *file = fopen(path, "wb");
  if (!file) return 0;
  vorbis_info info;
  vorbis_info_init(&info);
  /* One channel, variable bit rate, at quality 0.3 on libvorbis's scale, where 1.0 is the highest. */
  if (vorbis_encode_init_vbr(&info, 1, rate, 0.3f) != 0) {
    fclose(file);
    return 0;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  /* The 1 is the stream's serial number; a file with a single stream can use any value. */
  ogg_stream_init(&stream, 1);
  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  ogg_page page;
  /* Flushing forces out pages that are not full yet. Vorbis requires the audio to start on a fresh
     page after its three headers, so this must happen before the first audio packet goes in. */
  while (ogg_stream_flush(&stream, &page)) {
    fwrite(page.header, 1, (size_t)page.header_len, file);
    fwrite(page.body, 1, (size_t)page.body_len, file);
  }
  /* Feeds 21 blocks of 1024 samples and one of 546, which makes 22050; the next pass has a count
     of 0. The loop ends only when the page marked as the stream's last has been written. */
  for (int done = 0, written = 0; !done;) {
    int count = rate - written < 1024 ? rate - written : 1024;
    if (count) {
      float **buffer = vorbis_analysis_buffer(&dsp, count);
      for (int i = 0; i < count; i++) buffer[0][i] = 0.5f * sinf(2.0f * 3.14159265f * 440.0f * (float)(written + i) / rate);
      written += count;
    }
    /* A count of 0 tells the encoder that the input is over. It then releases the samples it still
       holds and marks the last packet, from which the end-of-stream page comes. */
    vorbis_analysis_wrote(&dsp, count);
    /* One block of input may complete no encoder block or several, so each stage is drained until
       it has nothing more: blocks, then packets, then pages. */
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, NULL);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) {
          fwrite(page.header, 1, (size_t)page.header_len, file);
          fwrite(page.body, 1, (size_t)page.body_len, file);
          if (ogg_page_eos(&page)) done = 1;
        }
      }
    }
  }
  /* Cleared in reverse order of setup: the block refers to the dsp state and that to info, so info
     goes last. */
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  fclose(file);
  return 1;
}

static void check_sound(void) {
  check(write_ogg("/tmp/smoke.ogg"), "Ogg written by libvorbisenc", NULL);
  OggVorbis_File ogg;
  /* Stays -1 when the file does not open, which fails the comparison below. */
  long frames = -1;
  if (ov_fopen("/tmp/smoke.ogg", &ogg) == 0) {
    frames = (long)ov_pcm_total(&ogg, -1);
    /* ov_clear also closes the file that ov_fopen opened. */
    ov_clear(&ogg);
  }
  char detail[64];
  snprintf(detail, sizeof detail, "%ld frames", frames);
  check(frames == 22050, "Ogg read by libvorbisfile", detail);
  /* Mix_Init returns a set of format flags, so the Ogg bit is picked out before it is tested. */
  int ogg_mixer = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
  check(ogg_mixer, "SDL_mixer with Ogg", ogg_mixer ? NULL : Mix_GetError());
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
    /* Printed without check(), so a missing audio device counts neither as a pass nor as a
       failure. */
    printf("skip music: no audio device here (%s)\n", Mix_GetError());
    return;
  }
  /* Music can be loaded only after Mix_OpenAudio, and is freed before Mix_CloseAudio. */
  Mix_Music *music = Mix_LoadMUS("/tmp/smoke.ogg");
  check(music != NULL && Mix_GetMusicType(music) == MUS_OGG, "Ogg music loaded", music ? NULL : Mix_GetError());
  if (music) {
    check(Mix_PlayMusic(music, 0) == 0, "Ogg music playing", NULL);
    Mix_HaltMusic();
    Mix_FreeMusic(music);
  }
  Mix_CloseAudio();
}

/* Node has no canvas: "--dummy-video" picks SDL's off-screen video driver there. */
int main(int argc, char **argv) {
  /* The driver hint has an effect only if it is set before SDL_Init starts the video subsystem. */
  if (argc > 1 && strcmp(argv[1], "--dummy-video") == 0) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    check(0, "SDL_Init", SDL_GetError());
    return 1;
  }
  check(1, "SDL video driver", SDL_GetCurrentVideoDriver());
  SDL_Window *window = SDL_CreateWindow("smoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64, 0);
  check(window != NULL, "window", window ? NULL : SDL_GetError());
  SDL_Renderer *renderer = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
  SDL_RendererInfo info = {0};
  if (renderer) SDL_GetRendererInfo(renderer, &info);
  check(renderer != NULL, "renderer", renderer ? info.name : SDL_GetError());
  /* Only the picture and text checks draw; the SQLite and sound checks run even without a window
     or renderer. */
  if (renderer) {
    check_picture(renderer);
    check_text(renderer);
  }
  check_store();
  check_sound();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  printf("%d passed, %d failed\n", passes, failures);
  return failures ? 1 : 0;
}
