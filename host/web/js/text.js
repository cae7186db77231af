// System-font labels in the browser (WebText.cpp): the page's 2D canvas lays
// the text out as the desktop's SDL_ttf backend does (paragraphs at "\n",
// wrapped at spaces within a box width, words wider than the box cut between
// characters), draws it white and hands the pixels back.
mergeInto(LibraryManager.library, {
  $webText: {
    canvas: null,
    context: function() {
      if (!webText.canvas) webText.canvas = document.createElement('canvas');
      return webText.canvas.getContext('2d', {willReadFrequently: true});
    },
    wrap: function(ctx, paragraph, maxWidth, lines) {
      let line = '';
      const words = paragraph.split(' ');
      for (let w = 0; w < words.length; ++w) {
        const word = words[w];
        const candidate = line === '' ? word : line + ' ' + word;
        if (ctx.measureText(candidate).width <= maxWidth) {
          line = candidate;
          continue;
        }
        if (line !== '') lines.push(line);
        line = '';
        for (const ch of word) {  // by code point
          const next = line + ch;
          if (line !== '' && ctx.measureText(next).width > maxWidth) {
            lines.push(line);
            line = ch;
          } else {
            line = next;
          }
        }
      }
      lines.push(line);
    },
  },

  // Returns malloc'd RGBA (the caller frees it) and writes the size; 0 when
  // there is nothing to draw on (no canvas) or the picture is empty.
  web_text_rasterise__deps: ['$webText', 'malloc'],
  web_text_rasterise: function(textPtr, fontPtr, size, boxW, boxH, hAlign, vAlign, mostSide, widthOut, heightOut) {
    const ctx = webText.context();
    if (!ctx) return 0;
    const bold = /bold/i.test(UTF8ToString(fontPtr));
    const font = (bold ? 'bold ' : '') + size + 'px "DejaVu Sans", Verdana, sans-serif';
    ctx.font = font;
    const lines = [];
    UTF8ToString(textPtr).split('\n').forEach(function(paragraph) {
      if (boxW > 0) webText.wrap(ctx, paragraph, boxW, lines);
      else lines.push(paragraph);
    });
    const probe = ctx.measureText('Hg');
    const ascent = Math.ceil(probe.fontBoundingBoxAscent || size * 0.93);
    const lineSkip = Math.ceil((probe.fontBoundingBoxAscent || size * 0.93) + (probe.fontBoundingBoxDescent || size * 0.24));
    let widest = 0;
    lines.forEach(function(line) { widest = Math.max(widest, Math.ceil(ctx.measureText(line).width)); });
    const textH = lineSkip * lines.length;
    const width = Math.min(boxW > 0 ? boxW : widest, mostSide);
    const height = Math.min(boxH > 0 ? boxH : textH, mostSide);
    HEAP32[widthOut >> 2] = width;
    HEAP32[heightOut >> 2] = height;
    if (width <= 0 || height <= 0) return 0;
    const canvas = webText.canvas;
    canvas.width = width;   // also clears it and resets the context
    canvas.height = height;
    ctx.font = font;
    ctx.fillStyle = '#fff';
    ctx.textBaseline = 'alphabetic';
    let top = 0;
    if (boxH > 0 && vAlign === 1) top = Math.trunc((boxH - textH) / 2);
    if (boxH > 0 && vAlign === 2) top = boxH - textH;
    lines.forEach(function(line, i) {
      if (line === '') return;
      const w = Math.ceil(ctx.measureText(line).width);
      let x = 0;
      if (hAlign === 1) x = Math.trunc((width - w) / 2);
      if (hAlign === 2) x = width - w;
      ctx.fillText(line, x, top + i * lineSkip + ascent);
    });
    const pixels = ctx.getImageData(0, 0, width, height).data;
    const out = _malloc(pixels.length);
    if (!out) return 0;
    HEAPU8.set(pixels, out);
    return out;
  },
});
