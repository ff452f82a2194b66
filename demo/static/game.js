// Star-core collector: click the glowing cores before they fade out.
(function () {
  "use strict";

  var canvas = document.getElementById("game");
  var stage = document.getElementById("stage");
  var ctx = canvas.getContext("2d");

  var HUES = [44, 196, 268];           // gold, cyan, violet cores
  var START_LIVES = 5;
  var BEST_KEY = "veltrisk.best";

  var width = 0, height = 0;
  var state = "ready";                  // ready, playing, paused, over
  var cores = [], sparks = [], stars = [];
  var score = 0, combo = 0, lives = START_LIVES, elapsed = 0, spawnIn = 0, flash = 0;
  var best = readBest();

  function readBest() {
    try { return Number(window.localStorage.getItem(BEST_KEY)) || 0; } catch (e) { return 0; }
  }

  function saveBest() {
    try { window.localStorage.setItem(BEST_KEY, String(best)); } catch (e) { /* storage is optional */ }
  }

  function resize() {
    var ratio = window.devicePixelRatio || 1;
    width = Math.max(1, stage.clientWidth);
    height = Math.max(1, stage.clientHeight);
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
  }

  function level() { return 1 + Math.floor(elapsed / 15); }

  // Positions are kept as fractions of the stage, so a resized window keeps every core inside.
  function spawnCore() {
    var radius = 16 + Math.random() * 14;
    cores.push({
      fx: 0.08 + Math.random() * 0.84,
      fy: 0.18 + Math.random() * 0.74,
      radius: radius,
      hue: HUES[Math.floor(Math.random() * HUES.length)],
      age: 0,
      life: Math.max(1.1, 3.2 - level() * 0.2)
    });
  }

  function burst(x, y, hue) {
    for (var i = 0; i < 18; i++) {
      var angle = Math.random() * Math.PI * 2, speed = 60 + Math.random() * 160;
      sparks.push({ x: x, y: y, vx: Math.cos(angle) * speed, vy: Math.sin(angle) * speed, age: 0, hue: hue });
    }
  }

  function startGame() {
    cores = []; sparks = [];
    score = 0; combo = 0; lives = START_LIVES; elapsed = 0; spawnIn = 0.4;
    state = "playing";
  }

  function endGame() {
    state = "over";
    if (score > best) { best = score; saveBest(); }
  }

  function update(dt) {
    for (var s = 0; s < stars.length; s++) stars[s].phase += dt * stars[s].speed;
    sparks = sparks.filter(function (p) {
      p.age += dt; p.x += p.vx * dt; p.y += p.vy * dt; p.vx *= 0.96; p.vy *= 0.96;
      return p.age < 0.6;
    });
    flash = Math.max(0, flash - dt);
    if (state !== "playing") return;

    elapsed += dt;
    spawnIn -= dt;
    if (spawnIn <= 0) {
      spawnCore();
      spawnIn = Math.max(0.35, 1.1 - level() * 0.08);
    }
    cores = cores.filter(function (core) {
      core.age += dt;
      if (core.age < core.life) return true;
      lives -= 1; combo = 0; flash = 0.3;
      return false;
    });
    if (lives <= 0) endGame();
  }

  function drawBackground() {
    var sky = ctx.createLinearGradient(0, 0, 0, height);
    sky.addColorStop(0, "#141a3a");
    sky.addColorStop(1, "#05060f");
    ctx.fillStyle = sky;
    ctx.fillRect(0, 0, width, height);
    for (var i = 0; i < stars.length; i++) {
      var star = stars[i];
      ctx.globalAlpha = 0.35 + 0.35 * Math.sin(star.phase);
      ctx.fillStyle = "#cfe0ff";
      ctx.fillRect(star.fx * width, star.fy * height, star.size, star.size);
    }
    ctx.globalAlpha = 1;
    if (flash > 0) {
      ctx.fillStyle = "rgba(255, 60, 60, " + (flash * 0.8) + ")";
      ctx.fillRect(0, 0, width, height);
    }
  }

  function drawCore(core) {
    var x = core.fx * width, y = core.fy * height, left = 1 - core.age / core.life;
    var glow = ctx.createRadialGradient(x, y, 2, x, y, core.radius * 2);
    glow.addColorStop(0, "hsla(" + core.hue + ", 100%, 85%, 1)");
    glow.addColorStop(0.35, "hsla(" + core.hue + ", 95%, 60%, 0.9)");
    glow.addColorStop(1, "hsla(" + core.hue + ", 90%, 50%, 0)");
    ctx.fillStyle = glow;
    ctx.beginPath();
    ctx.arc(x, y, core.radius * 2, 0, Math.PI * 2);
    ctx.fill();
    ctx.strokeStyle = "hsla(" + core.hue + ", 100%, 80%, 0.9)";
    ctx.lineWidth = 3;
    ctx.beginPath();
    ctx.arc(x, y, core.radius + 6, -Math.PI / 2, -Math.PI / 2 + Math.PI * 2 * left);
    ctx.stroke();
  }

  function drawSparks() {
    for (var i = 0; i < sparks.length; i++) {
      var p = sparks[i];
      ctx.globalAlpha = 1 - p.age / 0.6;
      ctx.fillStyle = "hsl(" + p.hue + ", 100%, 75%)";
      ctx.fillRect(p.x - 2, p.y - 2, 4, 4);
    }
    ctx.globalAlpha = 1;
  }

  function drawHud() {
    ctx.fillStyle = "rgba(10, 14, 34, 0.75)";
    ctx.fillRect(10, 10, 300, 34);
    ctx.strokeStyle = "#3b4680";
    ctx.strokeRect(10.5, 10.5, 300, 34);
    ctx.font = "bold 15px 'Microsoft YaHei', 'WenQuanYi Micro Hei', sans-serif";
    ctx.textBaseline = "middle";
    ctx.textAlign = "left";
    ctx.fillStyle = "#ffe3a3";
    ctx.fillText("分数 " + score, 20, 27);
    ctx.fillStyle = "#7fd1ff";
    ctx.fillText("连击 " + combo, 115, 27);
    ctx.fillStyle = "#ff8a8a";
    ctx.fillText("♥".repeat(Math.max(0, lives)), 195, 27);
    ctx.textAlign = "right";
    ctx.fillStyle = "#9fb2ff";
    ctx.fillText("等级 " + level() + "   最高 " + best, width - 14, 27);
  }

  function drawBanner(title, line) {
    ctx.fillStyle = "rgba(5, 6, 15, 0.6)";
    ctx.fillRect(0, 0, width, height);
    ctx.textAlign = "center";
    ctx.textBaseline = "middle";
    ctx.fillStyle = "#ffe3a3";
    ctx.font = "bold 36px 'Microsoft YaHei', 'WenQuanYi Micro Hei', sans-serif";
    ctx.fillText(title, width / 2, height / 2 - 24);
    ctx.fillStyle = "#d8dcef";
    ctx.font = "16px 'Microsoft YaHei', 'WenQuanYi Micro Hei', sans-serif";
    ctx.fillText(line, width / 2, height / 2 + 20);
  }

  function draw() {
    drawBackground();
    cores.forEach(drawCore);
    drawSparks();
    drawHud();
    if (state === "ready") drawBanner("星核收集", "点击画面开始游戏");
    else if (state === "paused") drawBanner("已暂停", "按 P 继续");
    else if (state === "over") drawBanner("游戏结束  得分 " + score, "点击画面再来一局");
  }

  function coreAt(x, y) {
    for (var i = cores.length - 1; i >= 0; i--) {
      var core = cores[i], dx = x - core.fx * width, dy = y - core.fy * height;
      if (dx * dx + dy * dy <= (core.radius + 8) * (core.radius + 8)) return i;
    }
    return -1;
  }

  canvas.addEventListener("mousedown", function (event) {
    var box = canvas.getBoundingClientRect();
    var x = event.clientX - box.left, y = event.clientY - box.top;
    if (state === "ready" || state === "over") { startGame(); return; }
    if (state !== "playing") return;
    var hit = coreAt(x, y);
    if (hit < 0) { combo = 0; return; }
    var core = cores.splice(hit, 1)[0];
    combo += 1;
    score += 10 * (1 + Math.floor(combo / 5));
    burst(core.fx * width, core.fy * height, core.hue);
  });

  window.addEventListener("keydown", function (event) {
    if (event.key !== "p" && event.key !== "P") return;
    if (state === "playing") state = "paused";
    else if (state === "paused") state = "playing";
  });

  for (var i = 0; i < 140; i++) {
    stars.push({ fx: Math.random(), fy: Math.random(), size: Math.random() < 0.15 ? 2 : 1,
                 phase: Math.random() * 6.3, speed: 0.5 + Math.random() * 2 });
  }

  var last = null;
  function frame(now) {
    var dt = last === null ? 0 : Math.min(0.05, (now - last) / 1000);
    last = now;
    update(dt);
    draw();
    window.requestAnimationFrame(frame);
  }

  // A still game draws its title screen once and again only when the window changes, like an
  // idle game that waits for the player.
  var still = document.body.dataset.motion === "still";
  window.addEventListener("resize", function () { resize(); if (still) draw(); });
  resize();
  if (still) draw(); else window.requestAnimationFrame(frame);
})();
