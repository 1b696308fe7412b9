// The program's screens drawn on the page's canvases. A picture comes as the PC holds it, one
// palette index a pixel, with its palette (bytes red, green, blue, alpha); it is enlarged by
// whole multiples and coloured on the GPU with WebGL 2, or, where the browser has no WebGL 2
// on a GPU, on the processor into a 2D canvas, each pixel the same either way.
"use strict";

// WebGL on one of these runs on the processor, at many times the cost of a 2D canvas (ten
// times and more in docs/PERFORMANCE.md), as the window's OpenGL does on Mesa's.
const SOFTWARE_RASTERISERS = /SwiftShader|llvmpipe|softpipe|Software Rasterizer/i;
const GL_OPTIONS = { alpha: false, antialias: false, depth: false, stencil: false,
                     powerPreference: "low-power", failIfMajorPerformanceCaveat: true };

// Whether the browser's WebGL 2 draws on a GPU, asked of a canvas of its own: a canvas that
// has had a WebGL context cannot have a 2D one.
function hasGpuWebGl2() {
  const gl = document.createElement("canvas").getContext("webgl2", GL_OPTIONS);
  if (!gl) return false;
  const info = gl.getExtension("WEBGL_debug_renderer_info");
  const renderer = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
  gl.getExtension("WEBGL_lose_context")?.loseContext();
  return !SOFTWARE_RASTERISERS.test(renderer);
}

const SCREEN_VERTEX_SHADER = `#version 300 es
void main() {
  // One triangle that covers the canvas.
  gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
}`;

const SCREEN_FRAGMENT_SHADER = `#version 300 es
precision highp float;
precision highp int;
precision highp usampler2D;
uniform usampler2D picture;
uniform sampler2D palette;
// The whole multiple on each axis.
uniform ivec2 scale;
out vec4 colour;
void main() {
  // gl_FragCoord counts rows from the bottom, the picture from the top.
  ivec2 at = ivec2(gl_FragCoord.xy) / scale;
  at.y = textureSize(picture, 0).y - 1 - at.y;
  colour = texelFetch(palette, ivec2(texelFetch(picture, at, 0).r, 0), 0);
}`;

// What a screen last showed: its picture and palette, kept to draw again (a lost WebGL
// context given back) and for the snapshot picker's thumbnail.
class ShownPicture {
  constructor() {
    this.indices = new Uint8Array(0);
    this.palette = new Uint8Array(0);
    this.w = 0;
    this.h = 0;
    this.stepW = 0;
    this.stepH = 0;
  }

  // Takes the picture; whether its palette differs from the one kept.
  take(indices, w, h, palette, stepW, stepH) {
    if (this.indices.length !== indices.length) this.indices = new Uint8Array(indices.length);
    this.indices.set(indices);
    Object.assign(this, { w, h, stepW, stepH });
    if (samePalette(this.palette, palette)) return false;
    this.palette = palette.slice();
    return true;
  }

  // The picture in colour, at its own size: its rows top to bottom - 1 into `image`.
  coloured(image = new ImageData(this.w, this.h), top = 0, bottom = this.h) {
    const pixels = new Uint32Array(image.data.buffer);
    const colours = new Uint32Array(this.palette.buffer, 0, this.palette.length / 4);
    const indices = this.indices;
    for (let i = top * this.w; i < bottom * this.w; ++i) pixels[i] = colours[indices[i]];
    return image;
  }

  // The rows from the first to the last where a picture of the same size differs from this one,
  // as [top, bottom): the whole height for a picture of another size.
  changedRows(indices, w, h) {
    if (w !== this.w || h !== this.h) return [0, h];
    const kept = this.indices;
    let first = 0;
    while (first < indices.length && kept[first] === indices[first]) ++first;
    if (first === indices.length) return [0, 0];
    let last = indices.length - 1;
    while (kept[last] === indices[last]) --last;
    return [Math.floor(first / w), Math.floor(last / w) + 1];
  }
}

function samePalette(kept, palette) {
  if (kept.length !== palette.length) return false;
  for (let i = 0; i < kept.length; ++i) {
    if (kept[i] !== palette[i]) return false;
  }
  return true;
}

function compiledShader(gl, kind, source) {
  const shader = gl.createShader(kind);
  gl.shaderSource(shader, source);
  gl.compileShader(shader);
  return shader;
}

function indexTexture(gl) {
  const texture = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, texture);
  // Integer textures are only complete with nearest filtering.
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
  return texture;
}

// A screen drawn by WebGL 2: the picture as a texture of one byte a pixel, the palette as a
// row of colours; each is uploaded only when it changed.
class GlScreen {
  constructor(canvas, gl) {
    this.canvas = canvas;
    this.gl = gl;
    this.shown = new ShownPicture();
    this.setUp();
    canvas.addEventListener("webglcontextlost", event => event.preventDefault());
    canvas.addEventListener("webglcontextrestored", () => {
      this.setUp();
      if (this.shown.w) this.draw(true, true);
    });
  }

  setUp() {
    const gl = this.gl;
    const program = gl.createProgram();
    gl.attachShader(program, compiledShader(gl, gl.VERTEX_SHADER, SCREEN_VERTEX_SHADER));
    gl.attachShader(program, compiledShader(gl, gl.FRAGMENT_SHADER, SCREEN_FRAGMENT_SHADER));
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS) && !gl.isContextLost()) {
      throw new Error("the screens' shaders: " + gl.getProgramInfoLog(program));
    }
    gl.useProgram(program);
    this.scale = gl.getUniformLocation(program, "scale");
    gl.uniform1i(gl.getUniformLocation(program, "picture"), 0);
    gl.uniform1i(gl.getUniformLocation(program, "palette"), 1);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    gl.activeTexture(gl.TEXTURE1);
    this.paletteTexture = indexTexture(gl);
    gl.activeTexture(gl.TEXTURE0);
    this.pictureTexture = indexTexture(gl);
    this.textureW = this.textureH = this.paletteLength = 0;
  }

  present(indices, w, h, palette, stepW, stepH) {
    this.draw(true, this.shown.take(indices, w, h, palette, stepW, stepH));
  }

  draw(pictureChanged, paletteChanged) {
    const { gl, canvas, shown } = this;
    if (gl.isContextLost()) return;
    if (pictureChanged) {
      // TEXTURE0 stays the picture's unit; the palette's is chosen only to upload it.
      if (this.textureW !== shown.w || this.textureH !== shown.h) {
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.R8UI, shown.w, shown.h, 0, gl.RED_INTEGER,
                      gl.UNSIGNED_BYTE, shown.indices);
        this.textureW = shown.w;
        this.textureH = shown.h;
      } else {
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, shown.w, shown.h, gl.RED_INTEGER,
                         gl.UNSIGNED_BYTE, shown.indices);
      }
    }
    if (paletteChanged || this.paletteLength !== shown.palette.length) {
      gl.activeTexture(gl.TEXTURE1);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, shown.palette.length / 4, 1, 0, gl.RGBA,
                    gl.UNSIGNED_BYTE, shown.palette);
      gl.activeTexture(gl.TEXTURE0);
      this.paletteLength = shown.palette.length;
    }
    if (canvas.width !== shown.stepW || canvas.height !== shown.stepH) {
      canvas.width = shown.stepW;
      canvas.height = shown.stepH;
    }
    gl.viewport(0, 0, shown.stepW, shown.stepH);
    gl.uniform2i(this.scale, shown.stepW / shown.w, shown.stepH / shown.h);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
  }
}

// A screen drawn into a 2D canvas: the picture coloured at its own size, then enlarged by the
// canvas without smoothing.
class CanvasScreen {
  constructor(canvas, context) {
    this.canvas = canvas;
    this.context = context;
    this.source = document.createElement("canvas");
    this.shown = new ShownPicture();
    // A canvas the browser took back and gave again is blank.
    this.blank = false;
    canvas.addEventListener("contextrestored", () => { this.blank = true; });
  }

  // Only the rows from the first changed one to the last are drawn again, since the
  // compositor then takes only those: all of them after a change of size or palette.
  present(indices, w, h, palette, stepW, stepH) {
    const { canvas, context, source, shown } = this;
    let [top, bottom] = shown.changedRows(indices, w, h);
    if (shown.take(indices, w, h, palette, stepW, stepH)) [top, bottom] = [0, h];
    if (source.width !== w || source.height !== h) {
      source.width = w;
      source.height = h;
      this.image = new ImageData(w, h);
    }
    if (canvas.width !== stepW || canvas.height !== stepH || this.blank) {
      canvas.width = stepW;
      canvas.height = stepH;
      this.blank = false;
      [top, bottom] = [0, h];
    }
    if (top === bottom) return;
    source.getContext("2d").putImageData(shown.coloured(this.image, top, bottom), 0, 0, 0, top, w,
                                         bottom - top);
    const down = stepH / h;
    context.imageSmoothingEnabled = false;
    context.drawImage(source, 0, top, w, bottom - top, 0, top * down, stepW, (bottom - top) * down);
  }
}

// The screens of the page's canvases, by their numbers (0 the game, 1 the text screen).
function makePageScreens(canvases) {
  const gpu = hasGpuWebGl2();
  const screens = canvases.map(canvas => {
    // Opaque: the compositor need not blend the canvas.
    const gl = gpu ? canvas.getContext("webgl2", GL_OPTIONS) : null;
    return gl ? new GlScreen(canvas, gl) : new CanvasScreen(canvas, canvas.getContext("2d"));
  });
  return {
    // How each screen is drawn: "webgl2" or "2d".
    kinds: screens.map(screen => screen instanceof GlScreen ? "webgl2" : "2d"),
    // A picture of w x h palette indices and its palette, enlarged to stepW x stepH.
    present(screen, indices, w, h, palette, stepW, stepH) {
      screens[screen].present(indices, w, h, palette, stepW, stepH);
    },
    // The picture a screen last showed, in colour at its own size; null before the first.
    picture(screen) {
      const shown = screens[screen].shown;
      return shown.w ? shown.coloured() : null;
    },
    // That picture as a PNG data: URL; "" before the first.
    pictureURL(screen) {
      const picture = this.picture(screen);
      if (!picture) return "";
      const canvas = document.createElement("canvas");
      canvas.width = picture.width;
      canvas.height = picture.height;
      canvas.getContext("2d").putImageData(picture, 0, 0);
      return canvas.toDataURL();
    },
  };
}
