# Shortcuts once the tools are installed (./test.sh installs them).
BUILD ?= build

.PHONY: all test run bench deb clean
all:
	./scripts/compila.sh
test:
	./test.sh
run:
	./run.sh
bench: all
	cmake --build $(BUILD) --target bench
	for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done
deb: all
	cd $(BUILD) && cpack -G DEB
clean:
	rm -rf $(BUILD)
