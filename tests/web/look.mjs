// What the canvas shows, judged as the desktop tests judge a window shot; run in the page by
// page.evaluate(pageLook, strip). It reads the game's own pixels, which the canvas shows scaled
// to the page: the screen, the toolbar strip's colour (where the picture starts with a strip of
// the given height, or with any strip when none is given), the box of the well's contents but
// its empty-cell dots, in well pixels, and the page's counters.
export function pageLook(strip) {
  const canvas = document.getElementById('screen');
  const picture = (x, y, w, h) => window.velmira.picture(x, y, w, h);
  const top = picture(0, 0, 1, 1).height - 600;
  const pixel = (x, y) => Array.from(picture(x, y + top, 1, 1).data.slice(0, 3)).join(',');
  const area = (x, y, w, h) => picture(x, y + top, w, h).data;
  let lit = 0;
  const title = area(200, 179, 400, 250);
  for (let i = 0; i < title.length; i += 4) if (title[i] || title[i + 1] || title[i + 2]) lit++;
  const well = area(30, 20, 250, 550);
  let left = 1e9, bottom = -1;
  for (let y = 0; y < 550; ++y)
    for (let x = 0; x < 250; ++x) {
      const i = (y * 250 + x) * 4;
      const r = well[i], g = well[i + 1], b = well[i + 2];
      if ((r || g || b) && !(r === 68 && g === 68 && b === 68)) {
        left = Math.min(left, x);
        bottom = Math.max(bottom, y + 1);
      }
    }
  let screen = 'help';
  if (pixel(25, 300) === '160,160,160') screen = 'play';
  else if (lit / (400 * 250) > 0.6) screen = 'title';
  const stripShown = strip === undefined || strip === null ? top > 0 : top === strip;
  return {
    screen, strip: stripShown ? pixel(400, -15) : null, height: top + 600,
    left: bottom < 0 ? null : left, bottom: bottom < 0 ? null : bottom,
    ticks: window.velmira.ticks, cues: window.velmira.cuesStarted,
    firstFrame: window.velmira.firstFrame, cursor: canvas.style.cursor,
  };
}
