// Pixels of a PNG screenshot, decoded by the page itself (no image library
// in node), and a check of expected colours at known positions.

// Resolves to { width, height, rgb(x, y) }.
export async function canvasPixels(page, png) {
  const { width, height, data } = await page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    return { width: image.width, height: image.height, data: Array.from(pixels) };
  }, png.toString('base64'));
  return {
    width,
    height,
    rgb: (x, y) => data.slice((y * width + x) * 4, (y * width + x) * 4 + 3),
  };
}

// What differs: `colours` is a list of { name, at: [x, y], rgb }; a colour
// passes when every channel is within `tolerance`.
export function expectColours(pixels, colours, tolerance = 12) {
  const failures = [];
  if (pixels.width !== 540 || pixels.height !== 960)
    failures.push(`the canvas is ${pixels.width}x${pixels.height}, not 540x960`);
  for (const { name, at, rgb } of colours) {
    const got = pixels.rgb(at[0], at[1]);
    if (got.some((c, i) => Math.abs(c - rgb[i]) > tolerance))
      failures.push(`${name} at ${at.join(',')} is rgb(${got.join(',')}), not rgb(${rgb.join(',')})`);
  }
  return failures;
}
