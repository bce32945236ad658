/* Writes the small stock player pictures (a coloured head and shoulders) served under /media/avatar/.
   Build once with: cc make_avatars.c -ljpeg -o make_avatars && ./make_avatars avatar */
#include <stdio.h>
#include <jpeglib.h>

/* Red, green and blue for each picture; the loop in main relies on there being eight rows. */
static const unsigned char COLOURS[8][3] = {{192, 57, 43},  {41, 128, 185}, {39, 174, 96},  {142, 68, 173},
                                            {211, 84, 0},   {22, 160, 133}, {243, 156, 18}, {44, 62, 80}};

int main(int argc, char** argv) {
    const char* dir = argc > 1 ? argv[1] : ".";
    enum { SIZE = 64 };
    for (int n = 0; n < 8; ++n) {
        char path[512];
        /* Names run from 01.jpg to 08.jpg. The directory must already exist, or fopen fails and
           the program returns 1. */
        snprintf(path, sizeof path, "%s/%02d.jpg", dir, n + 1);
        FILE* out = fopen(path, "wb");
        if (!out) return 1;
        struct jpeg_compress_struct c;
        struct jpeg_error_mgr err;
        /* The error handler must be in place before jpeg_create_compress, which may already report
           errors through it. */
        c.err = jpeg_std_error(&err);
        jpeg_create_compress(&c);
        jpeg_stdio_dest(&c, out);
        c.image_width = SIZE;
        c.image_height = SIZE;
        c.input_components = 3;
        c.in_color_space = JCS_RGB;
        /* The defaults depend on the input colour space and would overwrite the quality, so this
           call sits between the two. */
        jpeg_set_defaults(&c);
        jpeg_set_quality(&c, 80, TRUE);
        jpeg_start_compress(&c, TRUE);
        unsigned char row[SIZE * 3];
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                int hx = x - 32, hy = y - 24, bx = x - 32, by = y - 66;
                /* A circle of radius 13 around (32, 24), covering rows 11 to 37. */
                int head = hx * hx + hy * hy <= 13 * 13;
                /* The top of an ellipse centred below the picture at (32, 66), 39 wide and 26 high
                   from its centre. It begins at row 41, leaving a gap under the head. */
                int body = bx * bx * 4 + by * by * 9 <= 26 * 26 * 9 && y > 40;
                const unsigned char* c3 = COLOURS[n];
                unsigned char bg[3] = {244, 239, 230};
                const unsigned char* px = (head || body) ? c3 : bg;
                row[x * 3] = px[0];
                row[x * 3 + 1] = px[1];
                row[x * 3 + 2] = px[2];
            }
            JSAMPROW r = row;
            jpeg_write_scanlines(&c, &r, 1);
        }
        /* Writes out the remaining data, so it must come before fclose. */
        jpeg_finish_compress(&c);
        jpeg_destroy_compress(&c);
        fclose(out);
    }
    return 0;
}
