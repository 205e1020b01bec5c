// The pictures the browser tests give the page, and what the screen must
// show for them: every pixel's index is a known function of its place and
// the file's palette is the grey ramp, so each screen pixel is predictable.
export const pictureWidth = 640;
export const pictureHeight = 480;

// Index at (x, y) = (stepX * x + stepY * y + start) mod 256: with odd steps
// neighbouring pixels differ, so a pixel from the wrong place shows.
export const patternA = {stepX: 1, stepY: 2, start: 0};
export const patternB = {stepX: 3, stepY: 7, start: 128};

export const indexAt = (p, x, y) => (p.stepX * x + p.stepY * y + p.start) & 0xff;

// The 8-bit BMP file of a pattern, bottom row first, with a grey-ramp palette.
export function pictureFile(pattern) {
  const header = 14 + 40 + 256 * 4;
  const size = header + pictureWidth * pictureHeight;
  const file = Buffer.alloc(size);
  file.write('BM', 0, 'latin1');
  file.writeUInt32LE(size, 2);
  file.writeUInt32LE(header, 10);
  file.writeUInt32LE(40, 14);
  file.writeInt32LE(pictureWidth, 18);
  file.writeInt32LE(pictureHeight, 22);
  file.writeUInt16LE(1, 26);
  file.writeUInt16LE(8, 28);
  file.writeUInt32LE(pictureWidth * pictureHeight, 34);
  file.writeUInt32LE(256, 46);
  for (let i = 0; i < 256; ++i) file.writeUInt32LE(i * 0x010101, 54 + 4 * i);
  for (let y = 0; y < pictureHeight; ++y) {
    const row = header + (pictureHeight - 1 - y) * pictureWidth;
    for (let x = 0; x < pictureWidth; ++x) file[row + x] = indexAt(pattern, x, y);
  }
  return file;
}

const clamp = (v) => Math.min(255, Math.max(0, v));

// Palette entry `index` under the tint {red, green, blue}, as 0xRRGGBB.
export function tinted(index, tint) {
  return (clamp(index + tint.red) << 16) | (clamp(index + tint.green) << 8) |
      clamp(index + tint.blue);
}

// Where the 640x480 picture lies in an output of width x height: the largest
// 4:3 rectangle, centred (an odd margin rounds down on the left and top).
export function fit(width, height) {
  let w, h;
  if (width * pictureHeight <= height * pictureWidth) {
    w = width;
    h = Math.max(1, Math.floor((width * pictureHeight * 2 + pictureWidth) / (2 * pictureWidth)));
  } else {
    h = height;
    w = Math.max(1, Math.floor((height * pictureWidth * 2 + pictureHeight) / (2 * pictureHeight)));
  }
  w = Math.min(w, width);
  h = Math.min(h, height);
  return {left: Math.floor((width - w) / 2), top: Math.floor((height - h) / 2), width: w, height: h};
}

// The source cell whose centre is nearest to the centre of output cell `at`.
export const nearest = (at, source, out) => Math.floor(((2 * at + 1) * source) / (2 * out));
