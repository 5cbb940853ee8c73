// The picture's size: its 4:3 kept and as large as the space around it allows. The largest
// whole number of device pixels per game pixel is taken when that fills at least four fifths
// of the space; otherwise the largest size that fits. Fitted again whenever the space
// changes (a line appearing under the picture, the window, the screen turning) and when the
// pixel ratio does (zoom, another monitor).
'use strict';
self.KH_fit = function(stage, canvas) {
  const WIDTH = 640;
  const HEIGHT = 480;  // the 640 x 400 screen shown with the 4:3 of its monitor

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const style = getComputedStyle(stage);
    const spaceX = stage.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const spaceY = stage.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    // In device pixels: the largest 4:3 area that fits, then the whole scale below it.
    const fits = Math.max(0, Math.min(spaceX * ratio, spaceY * ratio * WIDTH / HEIGHT));
    const whole = Math.floor(fits / WIDTH);
    const width = whole >= 1 && whole * WIDTH >= 0.8 * fits ? whole * WIDTH : Math.floor(fits);
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = width * HEIGHT / WIDTH / ratio + 'px';
  }

  // A change of the pixel ratio alone changes no size an observer would see.
  let ratioQuery = null;
  function watchRatio() {
    if (ratioQuery) ratioQuery.removeEventListener('change', onRatio);
    ratioQuery = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    ratioQuery.addEventListener('change', onRatio);
  }
  function onRatio() {
    watchRatio();
    fit();
  }

  new ResizeObserver(fit).observe(stage);
  window.addEventListener('resize', fit);
  watchRatio();
  fit();
  return fit;
};
