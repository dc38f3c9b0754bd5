// The quillow page: with ?scene=NAME (and optionally &seed=N) it plays that scene in the canvas;
// without, it lists the scenes. Bug reports go to the page's own server (quillow serve), which
// holds the Trello credentials: the page never does.
(function () {
  const params = new URLSearchParams(location.search);
  const scene = params.get("scene");
  const args = scene ? [scene] : [];
  if (scene && params.get("seed")) args.push(params.get("seed"));
  if (scene) document.body.classList.add("playing");
  const started = performance.now();

  window.quillowPage = { scene: scene, started: started, ready: false, firstFrameMs: null };
  window.Module = {
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onRuntimeInitialized: function () {
      window.quillowPage.ready = true;
      if (!scene) showList();
      else document.getElementById("quillow").focus();
    },
  };

  function showList() {
    const list = JSON.parse(Module.UTF8ToString(Module._quillow_scene_list()));
    const ul = document.getElementById("scenes");
    for (const entry of list) {
      const li = document.createElement("li");
      const a = document.createElement("a");
      a.href = "?scene=" + encodeURIComponent(entry.name);
      a.textContent = entry.name;
      li.appendChild(a);
      li.appendChild(document.createTextNode(" — " + entry.summary));
      ul.appendChild(li);
    }
    document.getElementById("status").textContent = list.length + " scenes; a scene can also be named in the address, ?scene=slide";
  }

  // What the browser test asks: where to press next, in CSS pixels of the canvas.
  window.quillowTestPlan = function () {
    const canvas = document.getElementById("quillow");
    const r = canvas.getBoundingClientRect();
    return JSON.parse(Module.UTF8ToString(Module._quillow_test_plan(r.width, r.height)));
  };

  const script = document.createElement("script");
  script.src = "quillow.js";
  script.onerror = function () { document.getElementById("status").textContent = "quillow.js could not be loaded"; };
  document.body.appendChild(script);
})();
